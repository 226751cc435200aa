// Reading table texts into records: key matching, zero values, wrong types.

#include <gtest/gtest.h>

#include "tables/TableRecords.h"
#include "tables/TableTextParser.h"

using namespace Nimbra;

namespace {

// Parses text that is expected to be good and hands back its rows. A refusal is recorded as a
// non-fatal failure with the parser's own error text, and the caller gets an empty vector, so a
// test that indexes the rows has to assert their number first.
template <class T>
std::vector<T> ParseOk(std::string_view text) {
    TableDataError error;
    auto rows = ParseTableText<T>("T", text, error);
    EXPECT_TRUE(rows.has_value()) << error.ToString();
    return rows ? *rows : std::vector<T>{};
}

// The first row uses the odd key spellings that the fields themselves have, and the second row
// uses the usual spellings and a lower-case one, which match nothing. The nested value under
// "Extra" does not make the row fail.
TEST(TableTextParser, ReadsFieldsByExactNamesAndLeavesTheRestAtZero) {
    auto cats = ParseOk<CatTableDataItem>(R"([
        {"Id": 7, "Lv": 3, "CatType": 1, "GoldPerSecend": 2.5, "BuyFisrtPrice": 120,
         "BuyGrowExp": 1.18, "Name": "橘猫", "Alias": "orange", "Extra": {"x": [1, 2]},
         "Icon": null},
        {"Lv": 4, "GoldPerSecond": 9, "BuyFirstPrice": 9, "goldpersecend": 9}
    ])");
    // ASSERT stops the test here if rows are missing, since the lines below index the vector.
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0].Id, 7);
    EXPECT_EQ(cats[0].Lv, 3);
    EXPECT_DOUBLE_EQ(cats[0].GoldPerSecend, 2.5);
    EXPECT_DOUBLE_EQ(cats[0].BuyFisrtPrice, 120);
    EXPECT_DOUBLE_EQ(cats[0].BuyGrowExp, 1.18);
    EXPECT_EQ(cats[0].Name, "橘猫");
    EXPECT_EQ(cats[0].Icon, "");   // null string reads as empty
    EXPECT_EQ(cats[0].Spine, "");  // absent string reads as empty
    // No "Id": 0. Keys spelled any other way leave the field at 0.
    EXPECT_EQ(cats[1].Id, 0);
    EXPECT_EQ(cats[1].Lv, 4);
    EXPECT_EQ(cats[1].GoldPerSecend, 0);
    EXPECT_EQ(cats[1].BuyFisrtPrice, 0);
}

TEST(TableTextParser, ListsOfAnyLength) {
    auto rows = ParseOk<FakeRankNameTableDataItem>(R"([
        {"Id": 1, "Money": [], "Level": []},
        {"Id": 2, "Money": [1.5, 2, 3e2], "Level": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]},
        {"Id": 3, "Money": null}
    ])");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Money.empty());
    // Whole numbers and exponents are accepted as floats: 3e2 becomes 300. All three values are
    // exact in binary, so plain equality works.
    EXPECT_EQ(rows[1].Money, (std::vector<float>{1.5f, 2.f, 300.f}));
    EXPECT_EQ(rows[1].Level.size(), 10u);
    // A null list reads as empty, just as [] does, while a bare number in its place is an error
    // (see BadListElementsAreDataErrors).
    EXPECT_TRUE(rows[2].Money.empty());
}

// An empty result alone would prove nothing, because ParseOk also returns one on failure; the
// check inside ParseOk tells the two apart.
TEST(TableTextParser, EmptyArrayIsATableWithoutRows) {
    EXPECT_TRUE(ParseOk<HelpTableDataItem>("[]").empty());
}

// One faulty text and the place the error must point to. Rows count from zero, and messagePart
// needs to be just a part of the message.
struct BadCase {
    const char* text;
    int row;
    // Empty when the row's own Id could not be read as an integer.
    std::optional<int> id;
    const char* field;
    const char* messagePart;
};

// One bad value refuses the whole text, even after good rows: in the first case row 0 is fine and
// the error names row 1 with Id 2. The value 3000000000 is an integer but exceeds the 32-bit limit
// of 2147483647, so it gets a range message instead of a type message.
TEST(TableTextParser, WrongTypesAreDataErrorsNamingRowAndField) {
    const BadCase cases[] = {
        {R"([{"Id": 1}, {"Id": 2, "Lv": "3"}])", 1, 2, "Lv", "expected an integer, got string"},
        {R"([{"Id": 1, "Lv": 2.5}])", 0, 1, "Lv", "expected an integer, got number"},
        {R"([{"Id": 1, "Lv": true}])", 0, 1, "Lv", "expected an integer, got boolean"},
        {R"([{"Id": 1, "Lv": 3000000000}])", 0, 1, "Lv", "out of range"},
        {R"([{"Id": 1, "SellPrice": "12"}])", 0, 1, "SellPrice", "expected a number"},
        {R"([{"Id": 1, "Name": 5}])", 0, 1, "Name", "expected a string, got integer"},
        {R"([{"Id": 1, "Alias": ["a"]}])", 0, 1, "Alias", "expected a string, got array"},
        {R"([{"Id": "1"}])", 0, std::nullopt, "Id", "expected an integer"},
        {R"([{"Id": 4, "Lv": {}}])", 0, 4, "Lv", "got object"},
    };
    for (const BadCase& c : cases) {
        // A fresh error for each case, so nothing left by the previous case can satisfy the
        // checks.
        TableDataError error;
        EXPECT_FALSE(ParseTableText<CatTableDataItem>("TableCat", c.text, error)) << c.text;
        EXPECT_EQ(error.Table, "TableCat") << c.text;
        EXPECT_EQ(error.Row, c.row) << c.text;
        EXPECT_EQ(error.Id, c.id) << c.text;
        EXPECT_EQ(error.Field, c.field) << c.text;
        EXPECT_NE(error.Message.find(c.messagePart), std::string::npos)
            << c.text << " -> " << error.Message;
    }
}

TEST(TableTextParser, BadListElementsAreDataErrors) {
    TableDataError error;
    EXPECT_FALSE(ParseTableText<FakeRankNameTableDataItem>(
        "TableFakeRankName", R"([{"Id": 3, "Level": [1, "2"]}])", error));
    EXPECT_EQ(error.Field, "Level");
    EXPECT_EQ(error.ToString(),
              "table=TableFakeRankName; row=0; Id=3; field=Level; element 1 is not a 32-bit "
              "integer: \"2\"");
    // The same error object is passed again, so the second failure has to replace "Level" with
    // "Money".
    EXPECT_FALSE(ParseTableText<FakeRankNameTableDataItem>("TableFakeRankName",
                                                           R"([{"Id": 3, "Money": 5}])", error));
    EXPECT_EQ(error.Field, "Money");
}

// Covers empty text, a lone object, a cut-off array, elements that are not objects, text after the
// closing bracket, and null.
TEST(TableTextParser, TextThatIsNotAnArrayOfObjects) {
    const char* texts[] = {"", "{\"Id\": 1}", "[{\"Id\": 1},", "[1, 2]", "[{\"Id\":1}] x", "null"};
    for (const char* text : texts) {
        TableDataError error;
        EXPECT_FALSE(ParseTableText<HelpTableDataItem>("TableHelp", text, error)) << text;
        EXPECT_EQ(error.Table, "TableHelp");
        EXPECT_FALSE(error.Message.empty());
    }
    TableDataError error;
    // Row 0 is a good object, so the error has to point at element 1, the bare 7.
    ParseTableText<HelpTableDataItem>("TableHelp", "[{\"Id\": 1}, 7]", error);
    EXPECT_EQ(error.Row, 1);
    EXPECT_EQ(error.Message, "expected a JSON object, got integer");
}

}  // namespace

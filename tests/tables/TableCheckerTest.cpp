// The table checker on the shipped tables and on copies broken one way each.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tables/TableChecker.h"

using namespace Nimbra;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// NIMBRA_ASSETS_DIR is a macro that the build has to define; the tests only read from this folder
// and make their edits in copies.
const fs::path kShipped = fs::path(NIMBRA_ASSETS_DIR) / "TableDatas";

// Problems are compared in their printed form, so the wording of ToString() is part of what these
// tests fix.
std::vector<std::string> Lines(const std::vector<TableProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

// This is also the baseline for the broken copies below: with no problems in the shipped tables, a
// line reported for a copy comes from its edit.
TEST(TableChecker, ShippedTablesAreClean) {
    NimbraTest::LogCapture quiet;
    auto lines = Lines(CheckTableDirectory(kShipped.string()));
    EXPECT_TRUE(lines.empty()) << Joined(lines);
}

// A copy of the shipped tables in a temp dir, edited as JSON.
class BrokenCopy {
public:
    // Copies only the .json files directly in the folder; subfolders are not entered and other
    // files stay behind.
    BrokenCopy() {
        for (const auto& e : fs::directory_iterator(kShipped))
            if (e.path().extension() == ".json")
                fs::copy_file(e.path(), _dir.path() / e.path().filename());
    }
    // Throws if the file is not valid JSON, so a table broken with WriteText can't be edited
    // afterwards.
    json Read(const std::string& table) const {
        std::ifstream in(_dir.path() / (table + ".json"));
        return json::parse(in);
    }
    void Write(const std::string& table, const json& rows) const { WriteText(table, rows.dump(1)); }
    // Replaces the whole file with the text as given, which allows content that a json value could
    // not express, such as an array cut off in the middle.
    void WriteText(const std::string& table, const std::string& text) const {
        std::ofstream(_dir.path() / (table + ".json")) << text;
    }
    void Remove(const std::string& table) const { fs::remove(_dir.path() / (table + ".json")); }
    // `edit` changes the parsed rows in place through the reference, and the whole table is then
    // written back.
    void Edit(const std::string& table, const std::function<void(json&)>& edit) const {
        json rows = Read(table);
        edit(rows);
        Write(table, rows);
    }
    std::string str() const { return _dir.str(); }

private:
    // Deleted with the copy, so an edit lasts no longer than the object.
    NimbraTest::TempDir _dir;
};

// Returns a reference into `rows`, valid until rows are added or removed. A row without an Id
// counts as 0. Throwing on a missing Id keeps a case from passing or failing on an edit that never
// took place.
json& RowWithId(json& rows, int id) {
    for (json& r : rows)
        if (r.value("Id", 0) == id) return r;
    throw std::runtime_error("fixture has no row " + std::to_string(id));
}

// Builds a new array of the rows to keep, in their old order, and assigns it over `rows`;
// references obtained from RowWithId are invalid afterwards.
void EraseRows(json& rows, const std::function<bool(const json&)>& match) {
    json kept = json::array();
    for (const json& r : rows)
        if (!match(r)) kept.push_back(r);
    rows = kept;
}

struct Break {
    const char* what;
    // Takes the copy as const, which is why the editing methods of BrokenCopy are const although
    // they change files.
    std::function<void(const BrokenCopy&)> apply;
    // May stop short of the full text where the rest depends on shipped values.
    const char* expected;  // the start of one reported line
};

TEST(TableChecker, EachKindOfBreakIsReportedWithTableRowAndField) {
    // The edits name rows of the shipped tables by Id, Index or Key, so renumbering those tables
    // means adapting the cases here.
    const Break breaks[] = {
        {"text that is not JSON", [](auto& c) { c.WriteText("TableCattery", "[{\"Id\": 1,"); },
         "TableCattery: not valid JSON"},
        {"not an array", [](auto& c) { c.WriteText("TableHelp", "{\"Id\": 1}"); },
         "TableHelp: expected a JSON array of rows, got object"},
        {"value of the wrong type",
         [](auto& c) { c.Edit("TableCat", [](json& r) { RowWithId(r, 3)["Lv"] = "3"; }); },
         "TableCat Id=3 Lv: expected an integer, got string \"3\""},
        {"duplicate Id",
         [](auto& c) { c.Edit("TableHelp", [](json& r) {
                           // The shipped table already has a row with Id 2, so the appended one
                           // repeats it.
                           r.push_back({{"Id", 2}});
                       }); },
         "TableHelp Id=2 Id: duplicate Id"},
        {"missing table", [](auto& c) { c.Remove("TableWheel"); }, "TableWheel: table not found"},
        {"merge into a level without cats",
         [](auto& c) { c.Edit("TableCat", [](json& r) { RowWithId(r, 5)["MergeId"] = 40; }); },
         "TableCat Id=5 MergeId: names level 40, which has no cats"},
        {"empty buy range",
         [](auto& c) { c.Edit("TableCat", [](json& r) { RowWithId(r, 7)["BuyLevelMin"] = 0; }); },
         "TableCat Id=7 BuyLevelMin: empty buy range (0, 3) for level 7"},
        {"inverted buy range",
         [](auto& c) {
             // Both bounds are set, so the case doesn't depend on the shipped range: 5 to 3 is
             // inverted whatever stood there before.
             c.Edit("TableCat", [](json& r) {
                 RowWithId(r, 8)["BuyLevelMin"] = 5;
                 RowWithId(r, 8)["BuyLevelMax"] = 3;
             });
         },
         "TableCat Id=8 BuyLevelMin: buy range of level 8 is inverted: 5 > 3"},
        {"buy range naming a missing id",
         [](auto& c) { c.Edit("TableCat", [](json& r) { RowWithId(r, 9)["BuyLevelMax"] = 31; }); },
         "TableCat Id=9 BuyLevelMax: buy range of level 9 names cat id 31, which has no row"},
        {"buy range reaching past every id",
         [](auto& c) {
             // The upper bound is the largest 32-bit int. The expected line gives the width of the
             // range, unlike the case above, which names the single missing id.
             c.Edit("TableCat", [](json& r) { RowWithId(r, 9)["BuyLevelMax"] = 2147483647; });
         },
         "TableCat Id=9 BuyLevelMax: buy range of level 9 spans 2147483644 ids"},
        {"buy range offering the wild cat",
         [](auto& c) {
             // Each row of level 1 gets the same range, because rows of one level with different
             // ranges are a separate problem, tested next. The report is expected on row 201,
             // which is itself a level 1 cat.
             c.Edit("TableCat", [](json& r) {
                 for (json& row : r)
                     if (row["Lv"] == 1) row["BuyLevelMax"] = 201, row["BuyLevelMin"] = 201;
             });
         },
         "TableCat Id=201 BuyLevelMax: buy range of level 1 offers cat id 201, which is not a "
         "normal cat"},
        {"rows of one level with different ranges",
         [](auto& c) { c.Edit("TableCat", [](json& r) { RowWithId(r, 10)["BuyLevelMax"] = 7; }); },
         "TableCat Id=10 BuyLevelMin: buy range (5, 7) differs from (5, 6) of Id=101"},
        {"special cat without a trans row",
         [](auto& c) {
             // Index is the cat's Id as seen from TableTrans, so removing the rows with Index 102
             // leaves cat 102 without a counterpart.
             c.Edit("TableTrans", [](json& r) {
                 EraseRows(r, [](const json& row) { return row["Index"] == 102; });
             });
         },
         "TableCat Id=102 Id: special cat without a TableTrans row (Index=102)"},
        {"unlock award without a row",
         [](auto& c) {
             c.Edit("TableCat", [](json& r) { RowWithId(r, 4)["UpgradeRewardId"] = 999; });
         },
         "TableCat Id=4 UpgradeRewardId: no TableAward row with Id=999"},
        {"cattery levels with a gap",
         [](auto& c) {
             // The levels left are 1 to 4, then 6. The row after the gap is the one reported, with
             // the number that should have stood there.
             c.Edit("TableCattery",
                    [](json& r) { EraseRows(r, [](const json& row) { return row["Id"] == 5; }); });
         },
         "TableCattery Id=6 Id: levels must run 1, 2, 3, … without gaps; expected 5"},
        {"cattery condition not rising",
         [](auto& c) {
             // Equal to the level before is already an error: the condition has to rise strictly.
             // The expected text stops at the field name, so it doesn't repeat shipped numbers.
             c.Edit("TableCattery",
                    [](json& r) { RowWithId(r, 8)["Condition"] = RowWithId(r, 7)["Condition"]; });
         },
         "TableCattery Id=8 Condition:"},
        {"guide chain that loops",
         [](auto& c) { c.Edit("TableGuide", [](json& r) { RowWithId(r, 2)["NextId"] = 1; }); },
         "TableGuide Id=1 NextId: the guide loops: 1 → 2 → 1"},
        {"guide step naming a missing step",
         [](auto& c) { c.Edit("TableGuide", [](json& r) { RowWithId(r, 2)["NextId"] = 9; }); },
         "TableGuide Id=2 NextId: names step 9, which has no row"},
        {"level whose weights are all 0",
         [](auto& c) {
             // Cats 10 and 101 are both of level 10, so both weights must go to 0; with one of
             // them left, the level would not be without weight.
             c.Edit("TableTrans", [](json& r) {
                 for (json& row : r)
                     if (row["Index"] == 10 || row["Index"] == 101) row["Weight"] = 0;
             });
         },
         "TableTrans Id=1 Weight: every cat of level 10 weighs 0: merges into it are refused"},
        {"missing global key",
         [](auto& c) {
             // With the row gone there is no Id to report, so the expected line names only the
             // table and the field.
             c.Edit("TableGlobal", [](json& r) {
                 EraseRows(r, [](const json& row) { return row["Key"] == "wild_num"; });
             });
         },
         "TableGlobal Key: key \"wild_num\" is missing"},
        {"global value that doesn't parse",
         [](auto& c) {
             // A valid number, but this key takes whole numbers only. The parameter tests refuse
             // the same value.
             c.Edit("TableGlobal", [](json& r) {
                 for (json& row : r)
                     if (row["Key"] == "cat_mouse_num_daily") row["Value"] = "50.5";
             });
         },
         "TableGlobal Id=10 Value: value \"50.5\" of key \"cat_mouse_num_daily\" is not a whole "
         "number"},
        {"missing award key",
         [](auto& c) {
             c.Edit("TableAward", [](json& r) {
                 EraseRows(r, [](const json& row) { return row["Key"] == "sky_rp"; });
             });
         },
         "TableAward Key: no row with key \"sky_rp\""},
    };
    NimbraTest::LogCapture quiet;
    for (const Break& b : breaks) {
        // A new copy for each case, so that one break can't show up in the report of the next.
        BrokenCopy copy;
        b.apply(copy);
        auto lines = Lines(CheckTableDirectory(copy.str()));
        // One edit may upset several rules at once, so the expected line may stand anywhere among
        // the others.
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // rfind with position 0 can match only at the start of the line, which makes this a
            // prefix test.
            return l.rfind(b.expected, 0) == 0;
        });
        EXPECT_TRUE(found) << b.what << ": expected a line starting with\n  " << b.expected
                           << "\ngot:\n"
                           << Joined(lines);
    }
}

}  // namespace

// Building the typed parameters from "TableGlobal": parsing, required keys,
// configuration errors, first use before boot.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "tables/TablesTestSupport.h"

using namespace Nimbra;
using NimbraTest::LogCapture;

namespace {

// A complete, valid "TableGlobal" text with `value` for `key` (or the key
// left out when `value` is "<absent>", the row without "Value" for "<novalue>").
std::string GlobalText(const std::string& key = "", const nlohmann::json& value = nullptr,
                       bool dropKey = false, bool dropValue = false) {
    nlohmann::json rows = nlohmann::json::array();
    int id = 1;
    for (const std::string& k : GlobalParamKeys()) {
        // The row is left out altogether. `id` is advanced only for rows that are written, so the
        // remaining Ids still run without a gap.
        if (k == key && dropKey) continue;
        // "7" parses both as a whole number and as a fraction, so it is valid for every key
        // whatever its kind.
        nlohmann::json row = {{"Id", id++}, {"Key", k}, {"Describe", "d"}, {"Value", "7"}};
        if (k == key) {
            // No "Value" field at all, as opposed to a "Value" holding JSON null, which is what
            // the default `value` writes.
            if (dropValue)
                row.erase("Value");
            else
                row["Value"] = value;
        }
        rows.push_back(row);
    }
    return rows.dump();
}

class GlobalParamManagerTest : public NimbraTest::TablesTest {
protected:
    // The text must be in place before Instance(), which builds the parameters on first use. A
    // test that calls this repeatedly has to call ResetAll() in between to get a new build.
    const GlobalParamManager& Build(const std::string& text) {
        UseMemory();
        mem.Set("TableDatas/TableGlobal", text);
        return GlobalParamManager::Instance();
    }
};

TEST_F(GlobalParamManagerTest, ShippedTableGivesEveryParameter) {
    UseShippedAssets();
    const auto& g = GlobalParamManager::Instance();
    ASSERT_TRUE(g.IsValid()) << g.Error();
    EXPECT_EQ(g.Cattery_Slot_Num(), 12);
    EXPECT_EQ(g.Automerge_Time_Sec(), 300);
    EXPECT_EQ(g.Multiple_Time_Sec(), 300);
    EXPECT_EQ(g.Offline_Time_Min_Sec(), 60);
    EXPECT_EQ(g.Offline_Time_Max_Sec(), 7200);
    // Only the sign of these two is checked, so they can be tuned in the shipped table without
    // touching the test.
    EXPECT_GT(g.Cat_Output_Interval_Sec(), 0.f);
    EXPECT_GT(g.Fish_Init_Num(), 0);
}

TEST_F(GlobalParamManagerTest, FirstUseLoadsTheTableAndBootOnlyLogsIt) {
    const auto& g = Build(GlobalText());
    // Nothing in this test has loaded the table by hand yet, so it was Instance() that did.
    EXPECT_TRUE(TableManager::IsTableLoaded<GlobalTableDataItem>());
    EXPECT_TRUE(g.IsValid());
    // Capturing starts after the build, so the line found below comes from the explicit load
    // alone.
    LogCapture cap;
    TableManager::LoadTableSync<GlobalTableDataItem>();
    EXPECT_TRUE(cap.Has("[KQ]TableManager: table already added: Nimbra.GlobalTableDataItem"));
}

struct ValueCase {
    const char* key;
    nlohmann::json value;
    bool ok;
    double expected;  // the property read as a double, when ok
};

// Maps a key to its getter. A key without a branch here fails the test instead of passing as a
// silent 0.
double Read(const GlobalParamManager& g, const std::string& key) {
    if (key == "cattery_slot_num") return g.Cattery_Slot_Num();
    if (key == "cat_mouse_num_daily") return g.Cat_Mouse_Num_Daily();
    if (key == "cat_output_interval_sec") return g.Cat_Output_Interval_Sec();
    if (key == "offline_rate") return g.Offline_Rate();
    if (key == "fish_init_num") return g.Fish_Init_Num();
    ADD_FAILURE() << key;
    return 0;
}

TEST_F(GlobalParamManagerTest, ValuesParseAsTheirKindSays) {
    // Surrounding spaces and one sign are accepted; trailing text, hex, a decimal comma, inf and
    // nan are not. 99999999999 is a plain whole number but exceeds a 32-bit int. Null and empty
    // text read as 0. The fractions 2.5, 0.5 and -0.25 are exact in binary, so a getter returning
    // float still equals the double expected here.
    const ValueCase cases[] = {
        {"cattery_slot_num", "12", true, 12},
        {"cattery_slot_num", "  -3 ", true, -3},
        {"cattery_slot_num", "+4", true, 4},
        {"cattery_slot_num", nullptr, true, 0},
        {"cattery_slot_num", "12.5", false, 0},
        {"cattery_slot_num", "12abc", false, 0},
        {"cattery_slot_num", "0x10", false, 0},
        {"cattery_slot_num", "99999999999", false, 0},
        {"cattery_slot_num", "+-4", false, 0},
        {"cat_mouse_num_daily", "50", true, 50},
        {"cat_mouse_num_daily", "50.5", false, 0},
        {"cat_output_interval_sec", "2.5", true, 2.5},
        {"cat_output_interval_sec", " 5 ", true, 5},
        {"cat_output_interval_sec", "1e1", true, 10},
        {"cat_output_interval_sec", "2,5", false, 0},
        {"cat_output_interval_sec", "inf", false, 0},
        {"cat_output_interval_sec", "nan", false, 0},
        {"cat_output_interval_sec", "five", false, 0},
        {"offline_rate", ".5", true, 0.5},
        {"offline_rate", "-0.25", true, -0.25},
        {"fish_init_num", "", true, 0},
    };
    for (const ValueCase& c : cases) {
        // Drops the parameters built for the previous case, so that Build() parses this case's
        // text.
        ResetAll();
        LogCapture cap;
        const auto& g = Build(GlobalText(c.key, c.value));
        EXPECT_EQ(g.IsValid(), c.ok) << c.key << " = " << c.value.dump();
        if (c.ok) {
            EXPECT_DOUBLE_EQ(Read(g, c.key), c.expected) << c.key << " = " << c.value.dump();
        } else {
            EXPECT_NE(g.Error().find(std::string("of key \"") + c.key + "\" is not"),
                      std::string::npos)
                << g.Error();
            EXPECT_TRUE(cap.HasPart(std::string("GlobalParamManager: Build; fail; key=") + c.key));
            // When another key is the broken one, this row still held a valid "7"; reading 0 shows
            // that one bad value discards the whole set.
            EXPECT_EQ(g.Cattery_Slot_Num(), 0);  // nothing usable after a failure
        }
    }
}

TEST_F(GlobalParamManagerTest, AbsentValueReadsZero) {
    // The row exists but has no "Value": that reads as 0 and leaves the other keys at 7, whereas a
    // missing row makes the build fail.
    const auto& g = Build(GlobalText("wild_num", nullptr, false, true));
    EXPECT_TRUE(g.IsValid()) << g.Error();
    EXPECT_EQ(g.Wild_Num(), 0);
    EXPECT_EQ(g.Cattery_Slot_Num(), 7);
}

TEST_F(GlobalParamManagerTest, MissingAndRepeatedKeysFailWithEveryProblemListed) {
    // Two faults in one table, a removed key and a repeated one. Both must appear in the same
    // Error() text, so the build can't stop at the first.
    nlohmann::json rows = nlohmann::json::parse(GlobalText("wild_num", nullptr, true));
    rows.push_back({{"Id", 100}, {"Key", "offline_rate"}, {"Value", "0.5"}});
    LogCapture cap;
    const auto& g = Build(rows.dump());
    EXPECT_FALSE(g.IsValid());
    EXPECT_NE(g.Error().find("TableGlobal: key \"wild_num\" is missing"), std::string::npos);
    // The match ends before the number because the Id of the first offline_rate row depends on its
    // place in the key list.
    EXPECT_NE(g.Error().find("key \"offline_rate\" repeats the key of row Id="), std::string::npos);
    // Neither the first row's 7 nor the repeated row's 0.5 gets through.
    EXPECT_EQ(g.Offline_Rate(), 0.f);
    EXPECT_TRUE(cap.HasPart("Build; fail; key=wild_num"));
}

TEST_F(GlobalParamManagerTest, UnloadableTableIsAConfigurationError) {
    LogCapture cap;
    // The text can't be parsed, so there are no rows to check; the failure still has to surface
    // through IsValid() and Error() rather than as plain zeros.
    const auto& g = Build("not json");
    EXPECT_FALSE(g.IsValid());
    EXPECT_FALSE(g.Error().empty());
    EXPECT_EQ(g.Fish_Init_Num(), 0);
}

}  // namespace

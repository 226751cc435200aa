// The shipped economy keeps its intended pace (assets/TableDatas/README.md):
// a second cat at once, cat level 5 within about ten minutes and level 10
// within about two hours for an attentive player, none so fast that a stage
// of the game vanishes.

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tables/EconomyCurve.h"
#include "tables/GameTables.h"

using namespace Nimbra;

namespace {

TEST(EconomyCurve, ShippedTablesKeepThePace) {
    NimbraTest::LogCapture quiet;
    TableRegistry tables;
    RegisterGameTables(tables);
    tables.SetTextSource(DirectoryTextSource(NIMBRA_ASSETS_DIR));
    LoadGameTablesSync(tables);

    const EconomyCurve curve = SimulateAttentivePlayer(tables, 2.5 * 3600);
    ASSERT_EQ(curve.Error, "");
    EXPECT_TRUE(curve.SecondCatAffordableAtStart);
    const auto l5 = curve.SecondsToLevel(5);
    const auto l10 = curve.SecondsToLevel(10);
    ASSERT_TRUE(l5);
    ASSERT_TRUE(l10) << "level 10 not reached in 2.5 hours";
    EXPECT_GE(*l5, 3 * 60);
    EXPECT_LE(*l5, 10 * 60);
    EXPECT_GE(*l10, 30 * 60);
    EXPECT_LE(*l10, 120 * 60);
    // The later game stays open: level 15 takes hours, level 20 a day or more.
    const EconomyCurve longRun = SimulateAttentivePlayer(tables, 72 * 3600);
    const auto l15 = longRun.SecondsToLevel(15);
    const auto l20 = longRun.SecondsToLevel(20);
    ASSERT_TRUE(l15 && l20) << "levels 15 and 20 not reached in 72 hours";
    EXPECT_GE(*l15, 2 * 3600);
    EXPECT_LE(*l15, 12 * 3600);
    EXPECT_GE(*l20, 12 * 3600);
    EXPECT_FALSE(longRun.SecondsToLevel(30)) << "the top cat comes within three days";
}

TEST(EconomyCurve, RefusesTablesThatDidNotLoad) {
    TableRegistry empty;
    RegisterGameTables(empty);
    EXPECT_NE(SimulateAttentivePlayer(empty, 60).Error, "");
}

}  // namespace

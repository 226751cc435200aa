// The shared lookups: rows and the cat icons of the cat atlas.

#include <gtest/gtest.h>

#include "EconomyTestWorld.h"
#include "economy/CatUtils.h"
#include "engine/resource/Resources.h"

namespace {

using namespace Nimbra;

// Runs the cat lookups against the tables the base fixture loads and the sprites under the asset
// directory. The base SetUp comes first, then the resource root is set, since icons are resolved
// from there. The tests compare the sprite's name with the row's alias.
class CatUtilsTest : public NimbraTest::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    }
};

TEST_F(CatUtilsTest, IconsComeFromTheCatAtlasByAlias) {
    auto td = CatUtils::GetCatTableDataItem(101);
    ASSERT_TRUE(td);
    auto body = CatUtils::GetCatBodyIcon(*td);
    auto head = CatUtils::GetCatHeadIcon(101);
    ASSERT_TRUE(body);
    ASSERT_TRUE(head);
    EXPECT_EQ(body->name, "body_" + td->Alias);
    EXPECT_EQ(head->name, "head_" + td->Alias);
    EXPECT_EQ(CatUtils::GetCatteryTableDataItem(2)->Condition, 2000);
}

TEST_F(CatUtilsTest, MissingRowsAndSpritesGiveNone) {
    EXPECT_EQ(CatUtils::GetCatBodyIcon(9999), nullptr);
    EXPECT_EQ(CatUtils::GetCatHeadIcon(9999), nullptr);
    CatTableDataItem unknown;
    unknown.Alias = "no_such_cat";
    // This overload is handed a row directly, so the null comes from the absent sprite; with 9999
    // above, the id has no row at all.
    EXPECT_EQ(CatUtils::GetCatBodyIcon(unknown), nullptr);
    EXPECT_EQ(CatUtils::GetCatteryTableDataItem(0), nullptr);
}

}  // namespace

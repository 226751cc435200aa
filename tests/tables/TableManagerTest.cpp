// Loading rules of the table registry: registrations, repeated loads, data
// errors, lookups and the package path.

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tables/GameTables.h"
#include "tables/TablesTestSupport.h"

using namespace Nimbra;
using NimbraTest::LogCapture;

namespace {

// A record type that is not one of the game's twelve.
struct NoteItem : TableDataItemBase {
    static constexpr const char* TypeName = "NimbraTest.NoteItem";
    std::string Text;
    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Text", Text);
    }
};

class TableManagerTest : public NimbraTest::TablesTest {};

TEST_F(TableManagerTest, TwelveRegistrationsInLoadOrder) {
    const char* expected[] = {"TableTask",  "TableFakeRankName", "TableWithdraw", "TableVipGrade",
                              "TableWheel", "TableGlobal",       "TableAward",    "TableCat",
                              "TableTrans", "TableCattery",      "TableHelp",     "TableGuide"};
    std::vector<std::string> names;
    ForEachTableType([&]<class T>() {
        const TableConfigObject* config = TableManager::GetTableConfig<T>();
        ASSERT_NE(config, nullptr) << T::TypeName;
        EXPECT_EQ(config->BundleName, "");
        EXPECT_EQ(config->Url, "TableDatas");
        names.push_back(config->TableName);
    });
    EXPECT_EQ(names, std::vector<std::string>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(TableManager::GetTableConfig<NoteItem>(), nullptr);
}

TEST_F(TableManagerTest, SecondLoadKeepsTheFirstRows) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "first"}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "second"}])");
    LogCapture cap;
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Info,
                        "[KQ]TableManager: table already added: Nimbra.HelpTableDataItem"));
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1)->Title, "first");
}

TEST_F(TableManagerTest, UnregisteredTypeLoadsNothing) {
    UseMemory();
    LogCapture cap;
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Error,
                        "[KQ]TableManager: config not containedNimbraTest.NoteItem"));
    EXPECT_FALSE(TableManager::IsTableLoaded<NoteItem>());
}

TEST_F(TableManagerTest, DuplicateIdKeepsTheRowsBeforeIt) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1}, {"Id": 2}, {"Id": 1}, {"Id": 3}])");
    LogCapture cap;
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_TRUE(TableManager::GetTableItem<HelpTableDataItem>(1));
    EXPECT_TRUE(TableManager::GetTableItem<HelpTableDataItem>(2));
    EXPECT_FALSE(TableManager::GetTableItem<HelpTableDataItem>(3));
    EXPECT_EQ(TableManager::GetTableDict<HelpTableDataItem>()->size(), 2u);
    ASSERT_EQ(TableManager::DataErrors().size(), 1u);
    const TableDataError& e = TableManager::DataErrors()[0];
    EXPECT_EQ(e.Table, "TableHelp");
    EXPECT_EQ(e.Row, 2);
    EXPECT_EQ(e.Id, 1);
    EXPECT_TRUE(cap.HasPart("CacheTable; duplicate Id; table=TableHelp; row=2; Id=1"));
}

TEST_F(TableManagerTest, BadTextLeavesTheTableUnloaded) {
    UseMemory();
    mem.Set("TableDatas/TableCat", R"({"Id": 1})");
    mem.Set("TableDatas/TableCattery", R"([{"Id": 1, "Condition": "lots"}])");
    LogCapture cap;
    TableManager::LoadTableSync<CatTableDataItem>();
    TableManager::LoadTableSync<CatteryTableDataItem>();
    EXPECT_FALSE(TableManager::IsTableLoaded<CatTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<CatteryTableDataItem>());
    EXPECT_TRUE(TableManager::GetTableDict<CatteryTableDataItem>()->empty());
    ASSERT_EQ(TableManager::DataErrors().size(), 2u);
    EXPECT_TRUE(cap.HasPart(
        "LoadTable; data error; table=TableCattery; row=0; Id=1; field=Condition; expected a "
        "number, got string \"lots\""));
}

TEST_F(TableManagerTest, MissingResourceIsSilentAndUnloaded) {
    UseMemory();
    LogCapture cap;
    TableManager::LoadTableSync<GuideTableDataItem>();
    EXPECT_TRUE(cap.sink().Entries().empty());
    EXPECT_FALSE(TableManager::IsTableLoaded<GuideTableDataItem>());
    EXPECT_EQ(TableManager::GetTableItem<GuideTableDataItem>(1), nullptr);
    EXPECT_TRUE(TableManager::GetTableDict<GuideTableDataItem>()->empty());
}

TEST_F(TableManagerTest, LookupsByIdAndInTableOrder) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 9}, {"Id": 2}, {"Id": 5}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(0), nullptr);
    std::vector<int> ids;
    for (const auto& row : *TableManager::GetTableDict<HelpTableDataItem>()) ids.push_back(row.Id);
    EXPECT_EQ(ids, (std::vector<int>{9, 2, 5}));
    TableManager::CacheTable<HelpTableDataItem>({HelpTableDataItem{{0}, "zero", ""}});
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(0)->Title, "zero");
}

TEST_F(TableManagerTest, CacheTableReplacesWholeAndHeldRowsStayValid) {
    UseMemory();
    mem.Set("TableDatas/TableHelp", R"([{"Id": 1, "Title": "old"}, {"Id": 2}])");
    TableManager::LoadTableSync<HelpTableDataItem>();
    auto held = TableManager::GetTableItem<HelpTableDataItem>(1);
    auto heldDict = TableManager::GetTableDict<HelpTableDataItem>();
    TableManager::CacheTable<HelpTableDataItem>({HelpTableDataItem{{3}, "new", ""}});
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1), nullptr);
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(3)->Title, "new");
    EXPECT_EQ(held->Title, "old");
    EXPECT_EQ(heldDict->size(), 2u);
}

TEST_F(TableManagerTest, ShippedTablesLoadWithoutAnyPackage) {
    UseShippedAssets();
    LogCapture cap;
    TableManager::LoadAllTablesSync();
    ForEachTableType(
        [&]<class T>() { EXPECT_TRUE(TableManager::IsTableLoaded<T>()) << T::TypeName; });
    EXPECT_TRUE(TableManager::DataErrors().empty());
    EXPECT_EQ(AssetBundleManager::CachedCount(), 0u);
}

// The package side of the location rule, with an opener that counts opens.
class PackageTest : public NimbraTest::TablesTest {
protected:
    struct FakeBundle : AssetBundle {
        std::map<std::string, std::string> assets;
        bool closed = false;
        std::optional<std::string> LoadText(const std::string& name) override {
            auto it = assets.find(name);
            if (closed || it == assets.end()) return std::nullopt;
            return it->second;
        }
        void Close(bool) override { closed = true; }
    };

    void SetUp() override {
        TablesTest::SetUp();
        AssetBundleManager::SetStreamingAssetsPath("/streaming");
        AssetBundleManager::SetOpener([this](const std::string& location) {
            opened.push_back(location);
            auto it = packages.find(location);
            return it == packages.end() ? nullptr : it->second;
        });
    }

    std::map<std::string, std::shared_ptr<FakeBundle>> packages;
    std::vector<std::string> opened;
};

TEST_F(PackageTest, TableFromAPackageUnderStreamingAssets) {
    auto bundle = std::make_shared<FakeBundle>();
    bundle->assets["Notes"] = R"([{"Id": 4, "Text": "hi"}])";
    packages["/streaming/notes.pkg"] = bundle;
    TableManager::Registry().Register<NoteItem>({"Notes", "notes.pkg", ""});
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_EQ(TableManager::GetTableItem<NoteItem>(4)->Text, "hi");
    EXPECT_EQ(AssetBundleManager::GetAssetBundle("/streaming/notes.pkg"), bundle);

    AssetBundleManager::Unload("/streaming/notes.pkg", true);
    EXPECT_TRUE(bundle->closed);
    EXPECT_FALSE(AssetBundleManager::IsCached("/streaming/notes.pkg"));
}

TEST_F(PackageTest, MissingPackageIsLoggedAndNotRetried) {
    TableManager::Registry().Register<NoteItem>({"Notes", "gone.pkg", "/base"});
    LogCapture cap;
    TableManager::LoadTableSync<NoteItem>();
    EXPECT_TRUE(cap.Has(Engine::LogLevel::Error,
                        "[KQ]TableManager: request assetbundle  == null; tableName=Notes"));
    EXPECT_FALSE(TableManager::IsTableLoaded<NoteItem>());
    EXPECT_TRUE(AssetBundleManager::IsCached("/base/gone.pkg"));
    EXPECT_EQ(AssetBundleManager::GetAssetBundle("/base/gone.pkg"), nullptr);
    AssetBundleManager::DownloadAssetBundleSync("/base/gone.pkg");
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace

// The location rule's streaming-assets side: a package named without a
// folder opens from <assets>/StreamingAssets, whatever the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/object/GameObject.h"
#include "engine/resource/Assets.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"
#include "tables/AssetBundleManager.h"

namespace {

using Nimbra::AssetBundleManager;

// Puts notes.pkg in one temp directory and makes a second, empty one the working directory, so the
// package is found only when the lookup goes through the resource root.
class StreamingAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(store.path());
        AssetBundleManager::SetStreamingAssetsPath("");
        AssetBundleManager::SetDownloadCacheDir(store.path() / "downloads");
        const auto dir = store.path() / "StreamingAssets" / "notes.pkg";
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a test opens it.
        std::ofstream(dir / "package.json")
            << R"({"name": "notes.pkg", "assets": {"Notes": "notes.txt"}})";
        std::ofstream(dir / "notes.txt") << "from the package";
        // Elsewhere than the store, so that a lookup relative to it finds nothing.
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(elsewhere.path());
    }
    // The order matters: the working directory must leave `elsewhere` before that folder is
    // deleted, and PackageLocation must run while the root is still the store, or Unload would
    // name another location.
    void TearDown() override {
        std::filesystem::current_path(oldCwd);
        AssetBundleManager::Unload(AssetBundleManager::PackageLocation("", "notes.pkg"), true);
        Engine::Resources::SetRoot(oldRoot);
    }

    NimbraTest::TempDir store;
    NimbraTest::TempDir elsewhere;
    std::filesystem::path oldRoot;
    std::filesystem::path oldCwd;
};

TEST_F(StreamingAssetsTest, AnEmptyUrlOpensThePackageUnderTheStoresStreamingAssets) {
    EXPECT_EQ(AssetBundleManager::PackageLocation("", "notes.pkg"),
              (store.path() / "StreamingAssets" / "notes.pkg").string());
    // A given folder is joined to the name directly, without StreamingAssets in between.
    EXPECT_EQ(AssetBundleManager::PackageLocation("/other/place", "notes.pkg"),
              "/other/place/notes.pkg");

    // The loader panels and audio clips use: across frames, from the package.
    Engine::Runtime rt;
    struct Host : Engine::Component {};
    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    std::shared_ptr<const Engine::TextAsset> text;
    // Starts as true so that the later check proves the routine wrote it.
    bool noPackage = true;
    host->StartRoutine(AssetBundleManager::LoadByLocation<Engine::TextAsset>(
        "", "notes.pkg", "Notes", &text, &noPackage));
    // At most 60 frames, one second of game time: a load that doesn't finish fails the ASSERT
    // below instead of hanging.
    for (int i = 0; i < 60 && !text; ++i) rt.Step(1.0 / 60);
    EXPECT_FALSE(noPackage);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "from the package");
}

}  // namespace

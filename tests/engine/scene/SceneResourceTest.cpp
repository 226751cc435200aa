// Scene loads (at once and async, kept objects survive) and the resource
// store (kinds, async completion on a later frame, packages).

#include <gtest/gtest.h>

#include "engine/Probe.h"
#include "engine/TestAssets.h"
#include "engine/resource/AssetPackage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Each test's log is declared before its Runtime: the runtime's teardown
// still runs hooks that record into it.
using namespace Engine;
using EngineTest::Probe;
using Lines = std::vector<std::string>;

// Checks scene changes, the resource store and downloaded packages against a live Runtime, where
// each rt.Step is one frame. A test sets up TestAssets, then the Runtime, asks for something by
// name or path, and reads the result through a handle, an operation or a captured log. Calls that
// load at once have their result on return, while a successful async call hands back an operation
// that needs at least one Step before it is done. Refused requests are covered too, and show up as
// null results or failed operations.
TEST(Scene, LoadReplacesTheSceneRunningHooksAndKeepsDontDestroyOnLoadObjects) {
    EngineTest::TestAssets assets;
    Lines log;
    Runtime rt;
    ASSERT_TRUE(SceneManager::LoadScene("probe"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "probe");
    EXPECT_NE(GameObject::Find("Yard/1-1"), nullptr);
    GameObject* gone = GameObject::Create("Gone");
    gone->AddComponent<Probe>(&log, "gone");
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Probe>(&log, "kept");
    DontDestroyOnLoad(kept);
    Handle<GameObject> keptHandle = kept;
    // One frame lets the probes get through their first hooks; clearing the log after it leaves
    // room for just the hooks that follow the async request.
    rt.Step(0.016);
    log.clear();

    auto op = SceneManager::LoadSceneAsync("other");
    EXPECT_FALSE(op->isDone());
    rt.Step(0.016);
    EXPECT_TRUE(op->isDone()) << "done in the frame after the request";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "other");
    // Update hooks may still run in the frame of the load, and their number does not matter here.
    // The suffix also matches names such as LateUpdate, so what remains must be the teardown of
    // "gone", disabled before it is destroyed.
    std::erase_if(log, [](const std::string& l) { return l.ends_with("Update"); });
    EXPECT_EQ(log, (Lines{"gone.OnDisable", "gone.OnDestroy"}))
        << "the kept probe sees no hook of the load";
    EXPECT_TRUE(keptHandle);
    EXPECT_EQ(GameObject::Find("Yard"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept);

    NimbraTest::LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("absent"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "other");
    // An unknown scene fails at the request itself: the operation is already done and failed
    // without a Step, unlike the one for "other" above.
    auto failed = SceneManager::LoadSceneAsync("absent");
    EXPECT_TRUE(failed->isDone());
    EXPECT_TRUE(failed->failed());
}

TEST(Scene, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    EngineTest::TestAssets assets;
    Runtime rt;
    // Static because a member function of a local struct cannot use the automatic variables of the
    // enclosing test.
    static bool s_sawOldScene = false;
    struct Loader : Component {
        void Update() override {
            // The call comes first and the search for the Loader's own object second, so finding
            // it proves that the request only queued the change. By the time Step returns, the
            // handle is empty and "other" is active.
            SceneManager::LoadScene("other");
            s_sawOldScene = GameObject::Find("Loader") != nullptr;
        }
    };
    GameObject* o = GameObject::Create("Loader");
    Handle<Loader> h = o->AddComponent<Loader>();
    rt.Step(0.016);
    EXPECT_TRUE(s_sawOldScene) << "the old scene stays for the rest of the frame";
    EXPECT_FALSE(h);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "other");
}

TEST(Resources, LoadsEachKindByPathWithoutExtension) {
    EngineTest::TestAssets assets;
    Runtime rt;
    auto text = Resources::Load<TextAsset>("Text/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello store\n");
    auto sprite = Resources::Load<Sprite>("sprites/dot");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size(), (Vector2{8, 4}));
    auto atlas = Resources::Load<SpriteAtlas>("atlas/pair");
    ASSERT_TRUE(atlas);
    // An assertion rather than an expectation, because the lines after it dereference the sprite.
    ASSERT_TRUE(atlas->GetSprite("second"));
    EXPECT_EQ(atlas->GetSprite("second")->size(), (Vector2{6, 2}));
    EXPECT_EQ(atlas->GetSprite("second")->pivot, (Vector2{0, 0}));
    auto viaPath = Resources::Load<Sprite>("atlas/pair/first");
    ASSERT_TRUE(viaPath) << "a sprite of an atlas by its path";
    EXPECT_EQ(viaPath->size(), (Vector2{4, 4}));
    auto sheet = Resources::Load<SpriteAtlas>("sprites/sheet");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->spriteCount(), 2);
    EXPECT_EQ(sheet->GetSprite("1")->rect, (Rect{8, 0, 8, 8}));

    NimbraTest::LogCapture capture;
    // A path that climbs out with ".." gives null and logs its own reason; the absolute path below
    // must give null as well.
    EXPECT_FALSE(Resources::Load<TextAsset>("../CMakeLists"));
    EXPECT_TRUE(capture.HasPart("paths may not leave the store"));
    EXPECT_FALSE(Resources::Load<TextAsset>("/etc/hostname"));
}

TEST(Resources, AsyncLoadsCompleteOnALaterFrame) {
    EngineTest::TestAssets assets;
    Runtime rt;
    auto request = Resources::LoadAsync<TextAsset>("Text/hello");
    int completions = 0;
    // Connected before the Step, so the counter catches the completion signal and shows that it
    // fires exactly once.
    request->completed().Connect([&](AsyncOperation&) { ++completions; });
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->asset());
    rt.Step(0.016);
    EXPECT_TRUE(request->isDone());
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->text, "hello store\n");
    EXPECT_EQ(completions, 1);

    // A routine may wait on a request directly.
    struct Host : Component {};
    std::string seen;
    // The string is a parameter and not a capture: a coroutine frame keeps its parameters, while
    // captures stay behind in the lambda object. It is kept as a reference, so the string must
    // outlive the routine. The request r also lives in the frame, which is why its asset can be
    // read after the wait.
    auto waits = [](std::string& seen) -> Routine {
        auto r = Resources::LoadAsync<TextAsset>("Text/hello");
        co_await r;
        seen = r->asset() ? r->asset()->text : "<none>";
    };
    GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(waits(seen));
    EXPECT_EQ(seen, "");
    // A single Step both completes the load and resumes the routine waiting on it.
    rt.Step(0.016);
    EXPECT_EQ(seen, "hello store\n");

    NimbraTest::LogCapture capture;
    auto missing = Resources::LoadAsync<AudioClip>("Audios/none");
    rt.Step(0.016);
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_FALSE(missing->asset());
}

TEST(AssetPackage, OpensDownloadsWithProgressLoadsByNameAndCloses) {
    EngineTest::TestAssets assets;
    Runtime rt;
    NimbraTest::TempDir cache;
    std::string source = std::string(NIMBRA_SOURCE_DIR) + "/tests/assets/Packages/demo";
    auto download = AssetPackage::Download(source, cache.path());
    std::vector<float> progress;
    // The limit of 10 frames ends the loop even if the download never finishes; the assertion
    // below then reports it.
    for (int i = 0; i < 10 && !download->isDone(); ++i) {
        rt.Step(0.016);
        progress.push_back(download->progress());
    }
    ASSERT_TRUE(download->isDone());
    ASSERT_FALSE(download->failed()) << download->error();
    EXPECT_GE(progress.size(), 3u) << "one file a frame";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);

    auto& pkg = download->package();
    ASSERT_TRUE(pkg);
    EXPECT_EQ(pkg->name(), "demo");
    EXPECT_TRUE(pkg->Contains("TableCat"));
    ASSERT_TRUE(pkg->Load<TextAsset>("greeting"));
    EXPECT_EQ(pkg->Load<TextAsset>("greeting")->text, "hi from a package\n");
    auto async = pkg->LoadAsync<JsonAsset>("TableCat");
    rt.Step(0.016);
    ASSERT_TRUE(async->asset());
    EXPECT_EQ(async->asset()->json[0]["Id"], 1);

    // Closing leaves the package object usable for calls, but a load gives null even for
    // "greeting", which worked a moment ago.
    pkg->Close();
    NimbraTest::LogCapture capture;
    EXPECT_FALSE(pkg->Load<TextAsset>("greeting"));
    EXPECT_TRUE(capture.HasPart("reason=the package is closed"));
    EXPECT_FALSE(AssetPackage::Open(cache.path() / "nothing"));
    // Open answers a missing source with null, while Download still returns an operation and
    // reports the failure through it after a Step.
    auto bad = AssetPackage::Download(cache.path() / "nothing", cache.path());
    rt.Step(0.016);
    EXPECT_TRUE(bad->failed());
}

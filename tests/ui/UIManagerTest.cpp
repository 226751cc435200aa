// Opening, reopening, closing and destroying panels; the hook order; the
// loading set; every failure of an open; the UI root.

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "core/CoroutineExecuter.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/space/Camera.h"
#include "engine/space/Canvas.h"
#include "engine/ui/Button.h"
#include "pool/GenericPool.h"
#include "support/LogCapture.h"
#include "tables/AssetBundleManager.h"
#include "ui/framework/UIConfigs.h"

using Nimbra::UIExtraParam;
using Nimbra::UIManager;
using Nimbra::UINameCode;
using NimbraTest::ProbeUI;
using Lines = std::vector<std::string>;

namespace {

// Drives UIManager through whole panel lifetimes in a UITestWorld, with ProbeUI logging each hook
// together with the code and the "n" it sees. A test writes templates into the world's store,
// requests an open and steps frames, because a first open loads its template on a later frame;
// calls on a registered panel take effect at once. Param builds the pooled parameter set that an
// open request takes over, and Home fetches the registered HomeUI as a probe. Codes such as 50, 60
// and 70 get their configuration from the test itself.
std::unique_ptr<UIExtraParam> Param(int n) {
    auto p = UIExtraParam::GetInstance();
    p->PutExtra("n", n);
    return p;
}

// Gives null when nothing is registered under HomeUI, and also when the registered panel is not a
// ProbeUI.
ProbeUI* Home() {
    return dynamic_cast<ProbeUI*>(UIManager::GetUI(UINameCode::HomeUI));
}

}  // namespace

TEST(UIManager, FirstOpenRunsTheHooksInOrderOnItsLayerAndAReopenOnlyOpensAgain) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    UIManager::OpenUI(UINameCode::HomeUI, Param(7), [&] { world.log.push_back("callback"); });
    EXPECT_TRUE(UIManager::IsLoading(8));
    EXPECT_EQ(Home(), nullptr) << "the template loads on a later frame";
    world.Frames(3);

    // Awake and Enable run while the object is being created, before the panel has its code or
    // parameters, hence the zeros. Both are set by the time of Open, the callback follows
    // directly, and Start comes last. A panel must therefore not read its parameters in the wake
    // or enable hook.
    EXPECT_EQ(world.log, (Lines{"Awake code=0 n=0", "Enable code=0 n=0", "Open code=8 n=7",
                                "callback", "Start code=8 n=7"}));
    ProbeUI* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(UIManager::IsLoading(8));
    EXPECT_EQ(home->gameObject().Path(), "UIRoot/UI Canvas/1/HomeUI");
    // The template places the panel at (30, 40), so the zero position shows that opening moves it
    // to the origin of its layer.
    EXPECT_EQ(home->gameObject().rectTransform()->anchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_TRUE(UIManager::IsUIOpen(UINameCode::HomeUI));

    world.log.clear();
    UIManager::OpenUI(UINameCode::HomeUI, [&] { world.log.push_back("callback"); });
    // Compared without stepping a frame: the panel exists, so nothing has to load.
    EXPECT_EQ(world.log, (Lines{"Open code=8 n=0", "callback"}))
        << "an open panel opens again at once, with an empty set when none is given";

    world.log.clear();
    UIManager::CloseUI(UINameCode::HomeUI);
    // Closing twice is harmless; the log below holds a single Disable line.
    UIManager::CloseUI(UINameCode::HomeUI);
    EXPECT_FALSE(UIManager::IsUIOpen(UINameCode::HomeUI));
    EXPECT_EQ(UIManager::GetUI(UINameCode::HomeUI), home) << "a closed panel stays registered";
    UIManager::OpenUI(UINameCode::HomeUI, Param(3), [&] { world.log.push_back("callback"); });
    // Disable and Enable still see n=0, the empty set from the previous open. The new parameters
    // are in place only when Open runs, so a re-shown panel sees stale values in its enable hook.
    EXPECT_EQ(world.log,
              (Lines{"Disable code=8 n=0", "Enable code=8 n=0", "Open code=8 n=3", "callback"}))
        << "a closed panel is shown again: no new object, no wake hook";
    EXPECT_EQ(Home(), home);
    EXPECT_EQ(home->opened, (std::vector<int>{7, 0, 3}));
}

TEST(UIManager, TwoOpensInOneFrameMakeOnePanelWithTheFirstRequestsParameters) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    int firstCalls = 0, secondCalls = 0;
    UIManager::OpenUI(UINameCode::HomeUI, Param(1), [&] { ++firstCalls; });
    // The code is still in the loading set from the first request, so this one is dropped along
    // with its parameters and callback.
    UIManager::OpenUI(UINameCode::HomeUI, Param(2), [&] { ++secondCalls; });
    world.Frames(3);

    ASSERT_NE(Home(), nullptr);
    EXPECT_EQ(Home()->opened, (std::vector<int>{1}));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0) << "the dropped request's callback never runs";
    // Counts the objects in the layer itself, which would reveal a second panel even if the
    // registry knew only one.
    EXPECT_EQ(Engine::GameObject::FindAny("UIRoot/UI Canvas/1")->childCount(), 1);
}

TEST(UIManager, DestroyAllEmptiesTheRegistryAndTheNextOpenLoadsAgain) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    world.WriteProbePanel("SettingUI");
    UIManager::OpenUI(UINameCode::HomeUI);
    UIManager::OpenUI(UINameCode::SettingUI);
    world.Frames(3);
    ASSERT_EQ(UIManager::OpenCodes(), (std::vector{UINameCode::HomeUI, UINameCode::SettingUI}));
    // A handle turns false when its object is destroyed, so it can be tested later where a raw
    // pointer would dangle.
    Engine::Handle<ProbeUI> old = Home();
    // Counted while both panels still hold their sets, so the two returned by DestroyAll show up
    // as a difference of 2.
    const int pooledSets = Nimbra::GenericPool<UIExtraParam>::Pool().CountInactive();

    world.log.clear();
    UIManager::DestroyAll();
    EXPECT_EQ(UIManager::GetUI(UINameCode::HomeUI), nullptr);
    EXPECT_TRUE(UIManager::OpenCodes().empty());
    UIManager::DestroyUI(UINameCode::HomeUI);  // not registered: nothing
    // The registry is empty as soon as DestroyAll returns, while the objects are checked after a
    // frame has run.
    world.Frames(1);
    EXPECT_FALSE(old) << "the panel objects are destroyed";
    // Exactly one Destroy line for code 8 shows that the extra DestroyUI call did not run the hook
    // a second time.
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "Destroy code=8 n=0"), 1);
    EXPECT_EQ(Nimbra::GenericPool<UIExtraParam>::Pool().CountInactive(), pooledSets + 2)
        << "each destroyed panel gives its set back to the pool";

    UIManager::OpenUI(UINameCode::HomeUI);
    EXPECT_TRUE(UIManager::IsLoading(8)) << "the template is loaded again";
    world.Frames(3);
    ASSERT_NE(Home(), nullptr);
    EXPECT_NE(Home(), old.Get());
}

TEST(UIManager, APanelDestroyedByItselfOrByOthersLeavesNoEntry) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    UIManager::OpenUI(UINameCode::HomeUI);
    world.Frames(3);
    Home()->DestroySelf();
    // No frame has run yet: DestroySelf takes the entry out at once.
    EXPECT_EQ(UIManager::GetUI(UINameCode::HomeUI), nullptr);
    world.Frames(1);

    UIManager::OpenUI(UINameCode::HomeUI);
    world.Frames(3);
    ASSERT_NE(Home(), nullptr);
    // This goes around UIManager and destroys the object directly, so the entry has to disappear
    // as a result of the object's own destruction. A stale entry would make the next open reuse a
    // dead panel.
    Engine::Destroy(&Home()->gameObject());
    world.Frames(1);
    EXPECT_EQ(UIManager::GetUI(UINameCode::HomeUI), nullptr);
    UIManager::OpenUI(UINameCode::HomeUI);
    world.Frames(3);
    EXPECT_NE(Home(), nullptr) << "opening again after an outside destroy makes a new panel";

    NimbraTest::LogCapture capture;
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    // This probe was never opened through UIManager and so has no code. Destroying itself must
    // report that and leave the registered HomeUI alone.
    loose->AddComponent<ProbeUI>()->DestroySelf();
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, "[KQ]KQ[UIBase]: did not set UINameCode"));
    EXPECT_NE(Home(), nullptr) << "nothing is registered under None";
}

TEST(UIManager, EveryFailedOpenIsLoggedAndLeavesTheLoadingSet) {
    NimbraTest::UITestWorld world;
    // A valid template without any component: the object can be created, but there is no panel on
    // it to register.
    world.Write("UIs/Common/SettingUI", R"({ "name": "SettingUI", "rect": {} })");
    // The component type is not registered, so the template cannot be built and the open ends like
    // one with a missing template.
    world.Write("UIs/Common/UserCenterUI", R"({ "name": "UserCenterUI",
        "components": [ { "type": "NoSuchPanel" } ] })");
    // The package location does not exist, so this open logs two errors: first for the package,
    // then for the template it should have supplied.
    UIManager::SetUIConfigForTests(50, Nimbra::UIConfigObject{.UIName = "PackedUI",
                                                              .BundleName = "nothing.pkg",
                                                              .UiLayer = 2,
                                                              .Url = "/nonexistent"});
    struct Case {
        int code;
        Lines lines;
        bool callback;
    };
    // HomeUI fails because this test writes no template for it. Only the SettingUI row expects the
    // callback, since its object is created even though no panel is found on it.
    const std::vector<Case> cases{
        {0, {"[KQ]UIManager: no ui config;0"}, false},
        {999, {"[KQ]UIManager: no ui config;999"}, false},
        {static_cast<int>(UINameCode::HomeUI),
         {"[KQ]UIManager: cannot find ui prefab; uiName=HomeUI"},
         false},
        {static_cast<int>(UINameCode::UserCenterUI),
         {"[KQ]UIManager: cannot find ui prefab; uiName=UserCenterUI"},
         false},
        {50,
         {"[KQ]UIManager: request assetbundle  == null; uiName=50",
          "[KQ]UIManager: cannot find ui prefab; uiName=PackedUI"},
         false},
        {static_cast<int>(UINameCode::SettingUI),
         {"[KQ]UIManager: no UIBase Attached; uiName=SettingUI"},
         true},
    };
    for (const Case& c : cases) {
        NimbraTest::LogCapture capture;
        bool called = false;
        UIManager::OpenUI(c.code, [&] { called = true; });
        world.Frames(5);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, line)) << line;
        EXPECT_EQ(called, c.callback) << c.code;
        // A code left in the loading set would block later requests for the same panel, so it has
        // to be released on each of these failures.
        EXPECT_FALSE(UIManager::IsLoading(c.code)) << c.code;
        EXPECT_EQ(UIManager::GetUI(c.code), nullptr) << c.code;
    }
    EXPECT_NE(Engine::GameObject::FindAny("UIRoot/UI Canvas/5/SettingUI"), nullptr)
        << "a template without a panel component is created and left in place";
    auto* canvas = Engine::GameObject::FindAny("UIRoot/UI Canvas");
    int objects = 0;
    // Adds up the children of all layer containers; the one object expected is the SettingUI
    // checked just above.
    for (int i = 0; i < canvas->childCount(); ++i) objects += canvas->GetChild(i)->childCount();
    EXPECT_EQ(objects, 1) << "no other failure leaves an object";
}

TEST(UIManager, ALayerBeyondTheContainersGoesIntoTheNearestOne) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("DeepUI");
    // The containers are numbered 0 to 9, so layer 12 ends in 9 and layer -3 in 0. Both codes use
    // the same template but are registered as separate panels.
    for (auto [code, layer] : {std::pair{60, 12}, std::pair{61, -3}})
        UIManager::SetUIConfigForTests(
            code, Nimbra::UIConfigObject{
                      .UIName = "DeepUI", .BundleName = "", .UiLayer = layer, .Url = "UIs/Common"});
    NimbraTest::LogCapture capture;
    UIManager::OpenUI(60, UIManager::Param{});
    UIManager::OpenUI(61, UIManager::Param{});
    world.Frames(3);
    EXPECT_TRUE(
        capture.Has(Engine::LogLevel::Error, "[KQ]UIManager: layer too lager! uiName=DeepUI"));
    ASSERT_NE(UIManager::GetUI(60), nullptr);
    EXPECT_EQ(UIManager::GetUI(60)->gameObject().Path(), "UIRoot/UI Canvas/9/DeepUI");
    EXPECT_TRUE(
        capture.Has(Engine::LogLevel::Error, "[KQ]UIManager: layer below 0! uiName=DeepUI"));
    ASSERT_NE(UIManager::GetUI(61), nullptr);
    EXPECT_EQ(UIManager::GetUI(61)->gameObject().Path(), "UIRoot/UI Canvas/0/DeepUI")
        << "a negative layer goes into the first container";
}

TEST(UIManager, AnOpenCutShortWithItsRunnerLeavesTheLoadingSet) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    UIManager::OpenUI(UINameCode::HomeUI);
    ASSERT_TRUE(UIManager::IsLoading(8));
    // Removes the object that runs the open routine while the template is still loading, so the
    // routine is cut off before its normal end.
    Engine::Destroy(&Nimbra::CoroutineExecuter::Instance().gameObject());
    world.Frames(1);
    // The code must be given back when the routine is torn down, not only when it completes;
    // otherwise the request below would be dropped as a duplicate.
    EXPECT_FALSE(UIManager::IsLoading(8)) << "the ended routine gave its code back";
    UIManager::OpenUI(UINameCode::HomeUI);
    world.Frames(3);
    EXPECT_NE(Home(), nullptr) << "so a later request opens the panel";
}

TEST(UIManager, TheUIRootHasTenLayersATempCanvasAndACameraAndOutlivesSceneLoads) {
    NimbraTest::UITestWorld world;
    Engine::GameObject* root = UIManager::UIRoot();
    ASSERT_NE(root, nullptr);
    Engine::Canvas* canvas = UIManager::UICanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->gameObject().childCount(), 10);
    // The container names are their layer numbers, which is why panel paths elsewhere read
    // "UIRoot/UI Canvas/1/HomeUI".
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(canvas->gameObject().GetChild(i)->name(), std::to_string(i));
    EXPECT_EQ(canvas->referenceResolution, (Engine::Vector2{1080, 1920}));
    EXPECT_EQ(canvas->matchWidthOrHeight, 0) << "scaled to the window's width";
    ASSERT_NE(UIManager::TempCanvas(), nullptr);
    // The higher sorting order draws the temporary canvas above the panels.
    EXPECT_GT(UIManager::TempCanvas()->sortingOrder, canvas->sortingOrder);
    ASSERT_NE(UIManager::UICamera(), nullptr);
    EXPECT_EQ(canvas->camera(), UIManager::UICamera());

    world.Write("Scenes/empty", R"({ "objects": [] })");
    // Loading a scene replaces the objects of the current one, so the root must be exempt from
    // that. The same pointer afterwards rules out a root that was destroyed and built anew.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("empty"));
    world.Frames(1);
    EXPECT_EQ(UIManager::UIRoot(), root) << "kept across scene loads";
    EXPECT_EQ(Engine::GameObject::Find("UIRoot"), root);
}

TEST(UIManager, APanelButtonPlaysTheClickAndHandsItsIdToThePanel) {
    NimbraTest::UITestWorld world;
    // The button carries id 4 and targets ".", which leads the click to the panel on the
    // template's root.
    world.Write("UIs/Common/HomeUI", R"({ "name": "HomeUI", "rect": {},
        "components": [ { "type": "ProbeUI" } ],
        "children": [ { "name": "Close", "rect": {},
            "components": [ { "type": "Button", "id": 4, "target": "." } ] } ] })");
    UIManager::OpenUI(UINameCode::HomeUI);
    world.Frames(3);
    ASSERT_NE(Home(), nullptr);
    Home()->gameObject().FindChild("Close")->GetComponent<Engine::Button>()->Click();
    // The id arrives within Click itself, before any frame is stepped; the sound is looked up only
    // after a few frames.
    EXPECT_EQ(Home()->clicks, (std::vector<int>{4}));
    world.Frames(3);
    EXPECT_EQ(world.recorder().CountPlays("click_1"), 1) << "every button click sounds";
}

TEST(UIManager, ARoutineAwaitingAnOpenGoesOnOnlyOnceThePanelExists) {
    NimbraTest::UITestWorld world;
    world.WriteProbePanel("HomeUI");
    // A component is needed because routines are started on one. The flags record what the routine
    // saw at the moment it resumed.
    struct Waiter : Engine::Component {
        bool sawPanel = false;
        bool done = false;
        Engine::Routine Run() {
            // The routine is suspended here until the open has finished. If it resumed early,
            // sawPanel would stay false although done became true.
            co_await UIManager::OpenUIAsync(UINameCode::HomeUI);
            sawPanel = UIManager::GetUI(UINameCode::HomeUI) != nullptr;
            done = true;
        }
    };
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Run());
    EXPECT_FALSE(waiter->done);
    world.Frames(4);
    EXPECT_TRUE(waiter->done);
    EXPECT_TRUE(waiter->sawPanel);
}

TEST(UIManager, APanelInAnAssetPackageIsDownloadedThenOpenedAndCloseAllHidesEveryPanel) {
    NimbraTest::UITestWorld world;
    NimbraTest::TempDir packages;
    NimbraTest::TempDir downloads;
    std::filesystem::create_directories(packages.path() / "panels");
    // The manifest maps the asset name, which matches the UIName in the configuration, to the file
    // that holds the template.
    std::ofstream(packages.path() / "panels" / "package.json")
        << R"({"name": "panels", "assets": {"PackedUI": "PackedUI.json"}})";
    std::ofstream(packages.path() / "panels" / "PackedUI.json")
        << R"({ "name": "PackedUI", "rect": {}, "components": [ { "type": "ProbeUI" } ] })";
    // Keeps downloaded packages in a temp folder of this test, so that an earlier run's cache
    // cannot stand in for the download.
    Nimbra::AssetBundleManager::SetDownloadCacheDir(downloads.path());
    UIManager::SetUIConfigForTests(
        70, Nimbra::UIConfigObject{
                .UIName = "PackedUI", .BundleName = "panels", .UiLayer = 3, .Url = packages.str()});
    world.WriteProbePanel("HomeUI");
    UIManager::OpenUI(70, [] {});
    UIManager::OpenUI(UINameCode::HomeUI);
    // More frames than for a panel from the store, since the package has to be fetched before its
    // template can load.
    world.Frames(10);
    ASSERT_NE(UIManager::GetUI(70), nullptr);
    EXPECT_EQ(UIManager::GetUI(70)->gameObject().Path(), "UIRoot/UI Canvas/3/PackedUI");

    UIManager::CloseAllUI();
    EXPECT_FALSE(UIManager::IsUIOpen(UINameCode::HomeUI));
    EXPECT_FALSE(UIManager::IsUIOpen(static_cast<UINameCode>(70)));
    EXPECT_TRUE(UIManager::OpenCodes().empty());
    EXPECT_NE(UIManager::GetUI(70), nullptr) << "closed panels stay registered";
    // The world's destructor resets UIManager and AudioManager but not AssetBundleManager, so the
    // package loaded here is dropped by hand.
    Nimbra::AssetBundleManager::Unload(
        Nimbra::AssetBundleManager::PackageLocation(packages.str(), "panels"), true);
}

// Hook order of components across create, activate, deactivate, destroy.

#include <gtest/gtest.h>

#include "engine/Probe.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

// Each test's log is declared before its Runtime: the runtime's teardown
// still runs hooks that record into it.
using Engine::GameObject;
using Engine::Runtime;
using EngineTest::Probe;
using Log = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, since the log holds them before any Step. Start
// waits for the first Step and runs ahead of that frame's Update. The second Step adds only Update
// and LateUpdate, which shows that Start is not repeated.
TEST(ObjectLifecycle, CreateRunsAwakeEnableThenStartBeforeFirstUpdate) {
    Log log;
    Runtime rt;
    GameObject* o = GameObject::Create("A");
    o->AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    rt.Step(0.016);
    rt.Step(0.016);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate"}));
}

// The child is active in itself, but its parent is not, and that alone holds back its hooks:
// adding the probe logs nothing, not even Awake.
TEST(ObjectLifecycle, InactiveObjectWakesOnFirstActivationAndDisablesOnEachDeactivation) {
    Log log;
    Runtime rt;
    GameObject* parent = GameObject::Create(GameObject::Desc{.name = "P", .active = false});
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Probe>(&log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    // Three switches of the parent give one Awake, two OnEnable and one OnDisable. Awake belongs
    // to the first activation only, and the last switch leaves the child enabled for the part
    // below.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    log.clear();
    // No Step has run yet, so the probe's Start is still due here. Switching off the child itself
    // must drop that pending Start from the next frame as well as the Update.
    child->SetActive(false);
    rt.Step(0.016);
    EXPECT_EQ(log, (Log{"c.OnDisable"})) << "no Start or Update while inactive";
}

TEST(ObjectLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesNoticeIt) {
    Log log;
    Runtime rt;
    GameObject* o = GameObject::Create("A");
    // Only the child carries a probe, and only the parent is destroyed below, so the log shows
    // that destruction reaches down the tree.
    GameObject* child = GameObject::Create("B", o);
    child->AddComponent<Probe>(&log, "b");
    Engine::Handle<GameObject> h = o;
    Engine::Handle<Probe> hp = child->GetComponent<Probe>();
    // This frame uses up the probe's Start, so after the clear the log holds nothing but the frame
    // in which the object goes away.
    rt.Step(0.016);
    log.clear();

    // Destroy marks the object and returns. The frame that follows still runs Update and
    // LateUpdate on the child, and only then OnDisable and OnDestroy.
    Engine::Destroy(o);
    EXPECT_TRUE(h) << "still there until the end of the frame";
    EXPECT_TRUE(o->IsDestroying());
    rt.Step(0.016);
    // From here on o and child point at objects that are gone, so the checks go through the
    // handles, which were taken while both objects were alive.
    EXPECT_FALSE(h);
    EXPECT_FALSE(hp);
    EXPECT_TRUE(h.WasDestroyed());
    EXPECT_EQ(log, (Log{"b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST(ObjectLifecycle, ComponentsAddedDuringUpdateJoinFromTheNextFrame) {
    Log log;
    Runtime rt;
    struct Spawner : Engine::Component {
        Log* log = nullptr;
        void Update() override {
            // The flag keeps this to one probe. Without it the second Step would add another and
            // log a second late.Awake.
            if (!spawned) gameObject().AddComponent<Probe>(log, "late");
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject* o = GameObject::Create("A");
    // The pointer is set after AddComponent has returned, which is early enough because Spawner
    // first uses it in Update, during the Step below.
    o->AddComponent<Spawner>()->log = &log;
    rt.Step(0.016);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"})) << "no LateUpdate before its Start";
    rt.Step(0.016);
    EXPECT_EQ(log,
              (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(ObjectLifecycle, FindByPathAndTransformsCompose) {
    Runtime rt;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    b->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(GameObject::Find("A/B/C"), c);
    EXPECT_EQ(a->FindChild("B/C"), c);
    EXPECT_EQ(c->Path(), "A/B/C");
    // c has no offset of its own, so it sits where b does: b's (1, 0, 0) turned 90 degrees about z
    // is (0, 1, 0), and a's (10, 0, 0) added to that gives (10, 1, 0).
    Engine::Vector3 p = c->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    c->SetParent(nullptr);  // world position stays
    EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
    GameObject* d = GameObject::Create("D", a);
    GameObject* e = GameObject::Create("E", a);
    // With c gone to the top level, a holds B, D and E at 0, 1 and 2. Moving E to 0 gives E, B, D,
    // so D slips from 1 to 2.
    EXPECT_EQ(e->GetSiblingIndex(), 2);
    e->SetSiblingIndex(0);
    EXPECT_EQ(a->GetChild(0), e);
    EXPECT_EQ(d->GetSiblingIndex(), 2);
    // This puts b below e, so that making b the parent of e would close a loop.
    b->SetParent(e);
    {
        NimbraTest::LogCapture capture;
        e->SetParent(b);  // below its own child: refused
        b->SetParent(b);
        EXPECT_TRUE(capture.HasPart("SetParent refused"));
    }
    // Both refused calls must leave the tree as it was, not merely log a message.
    EXPECT_EQ(b->parent(), e);
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("A/E/B"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::FindAny("A/E/B"), b);
}

// Each destroyed Spawner makes another one, so an unload that went on until no object was left
// would never end. The swap has to finish, with the new object landing in the scene that comes in.
TEST(ObjectLifecycle, HooksThatMakeObjectsWhileTheirSceneUnloadsDoNotHoldItUp) {
    Runtime rt;
    struct Spawner : Engine::Component {
        void OnDestroy() override { GameObject::Create("Spawned")->AddComponent<Spawner>(); }
    };
    GameObject::Create("First")->AddComponent<Spawner>();
    rt.SwapActiveScene(std::make_unique<Engine::Scene>("next"));
    EXPECT_EQ(rt.activeScene().name(), "next");
    EXPECT_NE(GameObject::Find("Spawned"), nullptr) << "made in the new scene";
}

// Counter sits on the root, above the marked children. If activation ran the root's hooks before
// the rest of the subtree counted as active, its Awake would find 0 markers instead of 1.
TEST(ObjectLifecycle, AnActivatedSubtreeIsActiveBeforeItsFirstHookRuns) {
    Runtime rt;
    struct Marker : Engine::Component {};
    struct Counter : Engine::Component {
        std::size_t seen = 0;
        void Awake() override {
            std::vector<Marker*> found;
            gameObject().GetComponentsInChildren(found);
            seen = found.size();
        }
    };
    GameObject* root = GameObject::Create(GameObject::Desc{.name = "Root", .active = false});
    auto* counter = root->AddComponent<Counter>();
    GameObject::Create("On", root)->AddComponent<Marker>();
    GameObject* off =
        GameObject::Create(GameObject::Desc{.name = "Off", .parent = root, .active = false});
    off->AddComponent<Marker>();
    root->SetActive(true);
    EXPECT_EQ(counter->seen, 1u) << "the active child counts, the inactive one does not";
    std::vector<Marker*> all;
    // Passing true takes in inactive objects too, so the marker on "Off" makes it 2, against the 1
    // that Awake saw without the flag.
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

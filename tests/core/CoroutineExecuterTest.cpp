// The shared routine runner and the self-registering component shape.

#include "core/CoroutineExecuter.h"

#include <gtest/gtest.h>

#include "core/SingletonMono.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::GameObject;

TEST(CoroutineExecuterTest, OneRunnerObjectThatSurvivesSceneChangesAndRunsRoutines) {
    Engine::Runtime rt;
    // The first call makes the runner and the second finds it, so the persistent scene holds a
    // single root.
    Nimbra::CoroutineExecuter& a = Nimbra::CoroutineExecuter::Instance();
    Nimbra::CoroutineExecuter& b = Nimbra::CoroutineExecuter::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.gameObject().name(), "CoroutineExecuter");
    EXPECT_EQ(a.gameObject().scene(), &rt.persistentScene());
    EXPECT_EQ(rt.persistentScene().rootCount(), 1);

    int ticks = 0;
    // The counter is passed as a parameter and not captured, because a coroutine keeps its
    // parameters in its own frame while captures stay in the lambda object. The loop has no end of
    // its own.
    auto count = [](int& ticks) -> Engine::Routine {
        for (;;) {
            co_await Engine::NextFrame{};
            ++ticks;
        }
    };
    a.StartRoutine(count(ticks));
    // A scene load replaces the active scene; the runner and its routine go on.
    Engine::Resources::SetRoot(std::string(NIMBRA_SOURCE_DIR) + "/tests/assets");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("other"));
    Engine::Resources::SetRoot(NIMBRA_ASSETS_DIR);
    EXPECT_EQ(rt.activeScene().name(), "other");
    rt.Step(0.016);
    EXPECT_EQ(&Nimbra::CoroutineExecuter::Instance(), &a);
    // Starting the routine and loading the scene add no tick; the single step after the load adds
    // one, so the routine outlived the scene change.
    EXPECT_EQ(ticks, 1);

    Engine::Destroy(&a.gameObject());
    rt.Step(0.016);
    // After the destroy and the step, a and b refer to an object that is gone, so only the new
    // reference may be used.
    Nimbra::CoroutineExecuter& c = Nimbra::CoroutineExecuter::Instance();
    EXPECT_NE(c.gameObject().IsDestroying(), true);
    EXPECT_EQ(rt.persistentScene().rootCount(), 1) << "made again after it was destroyed";
}

// Notes during Awake whether Instance() already answers with this object, which shows that
// registration comes before the derived Awake runs.
class Registered : public Nimbra::SingletonMono<Registered> {
protected:
    void Awake() override { sawInstance = Instance() == this; }

public:
    bool sawInstance = false;
};

TEST(SingletonMonoTest, ReachableFromAwakeUntilDestroyed) {
    Engine::Runtime rt;
    EXPECT_EQ(Registered::Instance(), nullptr);
    // An inactive object delays Awake, so adding the component and waking it can be checked as two
    // separate moments.
    GameObject* o = GameObject::Create(GameObject::Desc{.name = "R", .active = false});
    auto* r = o->AddComponent<Registered>();
    EXPECT_EQ(Registered::Instance(), nullptr) << "set when it wakes, not when added";
    o->SetActive(true);
    EXPECT_EQ(Registered::Instance(), r);
    EXPECT_TRUE(r->sawInstance);
    Engine::Destroy(o);
    rt.Step(0.016);
    EXPECT_EQ(Registered::Instance(), nullptr);
}

}  // namespace

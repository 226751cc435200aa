// A pooled particle effect returns itself after its longest duration of game time.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/figure/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/ExtComponents.h"
#include "pool/ParticleVfxPool.h"

using Engine::GameObject;

namespace {
// Two systems count: the root's 0.8 s and Puff's 1.2 s, so the effect lasts 1.2 s. Off is
// inactive; counting it would give 3 systems and a duration of 5 s.
const nlohmann::json kSmoke = nlohmann::json::parse(R"({
  "name": "Smoke",
  "components": [ { "type": "ParticleVfxPO" }, { "type": "ParticleSystem", "duration": 0.8 } ],
  "children": [ { "name": "Puff", "components": [ { "type": "ParticleSystem", "duration": 1.2 } ] },
                { "name": "Off", "active": false,
                  "components": [ { "type": "ParticleSystem", "duration": 5 } ] } ]
})");

void Frames(Engine::Runtime& rt, int n, double dt) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
}
}  // namespace

class ParticleVfxPOTest : public ::testing::Test {
protected:
    // The component types are registered first because the template names them by string. The
    // fixture's runtime is a member, so it already exists when the pool object is created here.
    void SetUp() override {
        Engine::RegisterEngineExtComponents();
        Nimbra::RegisterParticleVfxComponents();
        pool = GameObject::Create("SmokePool")->AddComponent<Nimbra::ParticleVfxPool>();
        pool->itemTemplate = std::make_shared<Engine::Template>("Test/Smoke", kSmoke);
    }
    Engine::Runtime rt;
    Nimbra::ParticleVfxPool* pool = nullptr;
};

TEST_F(ParticleVfxPOTest, ReturnsAfterItsLongestDurationOfGameTime) {
    Nimbra::ParticleVfxPO* vfx = pool->GetItem();
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->particleSystemCount(), 2) << "systems of inactive children do not count";
    EXPECT_FLOAT_EQ(vfx->duration(), 1.2f);
    vfx->Play();
    EXPECT_TRUE(vfx->gameObject().GetComponent<Engine::ParticleSystem>()->isPlaying());
    Frames(rt, 11, 0.1);
    EXPECT_TRUE(vfx->gameObject().activeSelf()) << "1.1 s: still playing";
    Frames(rt, 1, 0.1);
    EXPECT_FALSE(vfx->gameObject().activeSelf()) << "1.2 s: back in the pool";
    EXPECT_EQ(pool->CountInactive(), 1);
    // Getting the same pointer back shows that the returned effect is reused.
    EXPECT_EQ(pool->GetItem(), vfx);
}

TEST_F(ParticleVfxPOTest, DoesNotReturnWhileTimeIsFrozenAndReturnsOnceWhenPlayedTwice) {
    Nimbra::ParticleVfxPO* vfx = pool->GetItem();
    vfx->Play();
    Frames(rt, 6, 0.1);
    // At this point 0.6 s have passed. If the first Play still counted, the effect would return
    // 0.6 s after time resumes, inside the 11 frames below.
    vfx->Play();  // restarts: one return, 1.2 s from now
    Engine::Time::timeScale = 0;
    // These steps add up to 10 s, far beyond the 1.2 s duration, but at time scale 0 none of it is
    // game time.
    Frames(rt, 100, 0.1);
    EXPECT_TRUE(vfx->gameObject().activeSelf());
    Engine::Time::timeScale = 1;
    Frames(rt, 11, 0.1);
    EXPECT_TRUE(vfx->gameObject().activeSelf());
    // The 11 frames before made 1.1 s; these two bring it to 1.3 s, past the end.
    Frames(rt, 2, 0.1);
    EXPECT_FALSE(vfx->gameObject().activeSelf());
    EXPECT_EQ(pool->CountInactive(), 1);
}

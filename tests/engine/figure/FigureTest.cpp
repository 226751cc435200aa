// Figures (skins, tracks, completion, slots, bones), the animator's triggers,
// particle systems and sprite sorting.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/figure/Animator.h"
#include "engine/figure/Figure.h"
#include "engine/figure/ParticleSystem.h"
#include "engine/figure/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace Engine;
using nlohmann::json;

namespace {
// The rig most Figure tests share. A skin without its own entry falls to "*", where {skin} becomes
// the skin's name; "bare" has an empty entry, so body gets no sprite. walk raises root from 0 to 1
// at 0.25 s and back by 0.5 s. press1 has a length but no tracks, which is enough to test
// completion.
const json kCat = json::parse(R"({
  "bones": [ {"name": "root"}, {"name": "lv", "parent": "root", "y": 0.4} ],
  "slots": [ {"name": "body", "bone": "root"}, {"name": "bell", "bone": "lv"} ],
  "skins": { "*": {"body": "atlas/cat/body_{skin}"}, "bare": {} },
  "animations": {
    "walk": {"duration": 0.5, "tracks": [ {"bone": "root", "property": "y", "keys": [[0, 0], [0.25, 1], [0.5, 0]]} ]},
    "press1": {"duration": 0.3}
  }
})");

// The data has to be in place before Initialize, which reads it. Bad data still gives a figure
// back, so callers check valid() themselves. Each test creates its Runtime before calling this.
Figure* MakeFigure(const json& data) {
    GameObject* o = GameObject::Create("figure");
    auto* f = o->AddComponent<Figure>();
    f->inlineData = data;
    f->Initialize();
    return f;
}
}  // namespace

TEST(Figure, SkinsTracksAndCompletion) {
    Runtime rt;
    NimbraTest::LogCapture log;
    Figure* f = MakeFigure(kCat);
    ASSERT_TRUE(f->valid());

    EXPECT_TRUE(f->SetSkin("cat_7"));
    // cat_7 is not listed among the skins, so this path comes from the "*" entry.
    EXPECT_EQ(f->FindSlot("body")->spritePath, "atlas/cat/body_cat_7");
    EXPECT_TRUE(f->SetSkin("bare"));
    EXPECT_EQ(f->FindSlot("body")->spritePath, "");

    int loops = 0, once = 0;
    auto walk = f->SetAnimation(0, "walk", true);
    ASSERT_TRUE(walk);
    walk->onComplete = [&](FigureTrackEntry&) { ++loops; };
    // Steps of 0.125 are exact in binary, so ten of them make exactly 1.25 s: runs end at 0.5 and
    // 1.0, and the 0.25 s left over lands on the key where y is 1.
    for (int i = 0; i < 10; ++i) rt.Step(0.125);  // 1.25 s: two full runs
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(f->FindBone("root")->animY, 1, 1e-5) << "a quarter into the third run";

    // Uses track 0 again, so it takes the place of the looping walk.
    auto press = f->SetAnimation(0, "press1", false);
    press->onComplete = [&](FigureTrackEntry&) { ++once; };
    // One second is more than three lengths of press1, so an entry that wrongly repeated would
    // count 3 here instead of 1.
    for (int i = 0; i < 10; ++i) rt.Step(0.1);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(press->IsComplete());
    EXPECT_EQ(loops, 2) << "the replaced entry calls nothing more";
    EXPECT_EQ(walk->animation, "walk") << "an entry still held is not reused for the next one";
    // Neither its two finished runs nor being replaced makes a looping entry complete.
    EXPECT_FALSE(walk->IsComplete());

    // An unknown name returns null and leaves a log line, so callers that use the entry have to
    // test it first.
    EXPECT_EQ(f->SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(log.HasPart("Figure: no animation; animation=fly"));
}

TEST(Figure, BonesAndSlotsSurviveReinitialisingAndKeepTheGamesValues) {
    Runtime rt;
    Figure* f = MakeFigure(kCat);
    FigureBone* lv = f->FindBone("lv");
    FigureSlot* bell = f->FindSlot("bell");
    ASSERT_NE(lv, nullptr);
    // walk has a track for root only, so these two writes stand for values the game sets by hand
    // on parts that no track drives.
    lv->scaleY = -1;
    bell->color.a = 0;
    f->SetAnimation(0, "walk", true);
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(lv->scaleY, -1) << "animations do not overwrite what the game set";

    // Initialize picks up initialSkinName, so the name has to be set before the call. The rebuild
    // resets values to the setup pose but keeps the bone and slot objects, so the lv and bell
    // pointers taken earlier stay usable.
    f->initialSkinName = "cat_2";
    f->Initialize();
    EXPECT_EQ(f->FindBone("lv"), lv) << "the same bone object after a rebuild";
    EXPECT_FLOAT_EQ(lv->scaleY, 1) << "back to the setup pose";
    EXPECT_FLOAT_EQ(bell->color.a, 1);
    EXPECT_EQ(f->FindSlot("body")->spritePath, "atlas/cat/body_cat_2");
    EXPECT_EQ(f->FindBone("z9"), nullptr);
}

TEST(Figure, DisabledFigureHoldsItsPoseAndBadDataLogs) {
    Runtime rt;
    Figure* f = MakeFigure(kCat);
    auto walk = f->SetAnimation(0, "walk", true);
    // Disabling stops the clock of the entry, not just the drawing: after 0.3 s of steps trackTime
    // is still 0.
    f->SetEnabled(false);
    rt.Step(0.3);
    EXPECT_FLOAT_EQ(walk->trackTime, 0);

    NimbraTest::LogCapture log;
    // The slot names a bone that the data never declares. That rejects the figure as a whole, and
    // the slot cannot be found afterwards. The log capture comes first because the message is
    // written during Initialize, inside MakeFigure.
    Figure* bad = MakeFigure(json::parse(R"({"slots": [{"name": "s", "bone": "nope"}]})"));
    EXPECT_FALSE(bad->valid());
    EXPECT_TRUE(log.HasPart("Figure: bad data"));
    EXPECT_EQ(bad->FindSlot("s"), nullptr);
}

// Triggers are set between steps and acted on during a step, so each part sets its triggers,
// steps, and then looks at the state and at the animation on the figure's track 0.
TEST(Animator, TriggersMoveBetweenStatesUntilReset) {
    Runtime rt;
    GameObject* o = GameObject::Create("lucky");
    auto* figure = o->AddComponent<Figure>();
    // The figure is initialised before the controller is set, because SetController enters the
    // default state at once: "stand" is already on track 0 before any step.
    figure->inlineData =
        json::parse(R"({"animations": {"stand": {"duration": 1}, "sit": {"duration": 1},
                                         "disappear": {"duration": 0.4}}})");
    figure->Initialize();
    auto* a = o->AddComponent<Animator>();
    // A transition from "any" applies in whatever state the animator is, while "sit" can be
    // reached from "stand" alone. "disappear" does not loop and names the state that follows it.
    ASSERT_TRUE(a->SetController(json::parse(R"({
      "default": "stand",
      "states": { "stand": {"animation": "stand"}, "sit": {"animation": "sit"},
                  "disappear": {"animation": "disappear", "loop": false, "next": "stand"} },
      "transitions": [ {"from": "stand", "to": "sit", "trigger": "sit"},
                       {"from": "any", "to": "stand", "trigger": "stand"},
                       {"from": "any", "to": "disappear", "trigger": "disappear"} ] })")));
    EXPECT_EQ(a->currentState(), "stand");
    ASSERT_TRUE(figure->GetCurrent(0));
    EXPECT_EQ(figure->GetCurrent(0)->animation, "stand");

    a->SetTrigger("sit");
    a->ResetTrigger("sit");
    rt.Step(0.1);
    EXPECT_EQ(a->currentState(), "stand") << "a reset trigger does nothing";

    a->SetTrigger("sit");
    rt.Step(0.1);
    EXPECT_EQ(a->currentState(), "sit");
    EXPECT_EQ(figure->GetCurrent(0)->animation, "sit");
    EXPECT_FALSE(a->IsTriggerSet("sit")) << "consumed";

    a->SetTrigger("sit");  // no transition from sit: stays set
    rt.Step(0.1);
    EXPECT_EQ(a->currentState(), "sit");
    EXPECT_TRUE(a->IsTriggerSet("sit"));

    // The leftover "sit" has to go: once "disappear" returned to "stand", a trigger still set
    // would move the animator on to "sit" and the last check would fail.
    a->ResetTrigger("sit");
    a->SetTrigger("disappear");
    rt.Step(0.1);
    EXPECT_EQ(a->currentState(), "disappear");
    // Five steps add 0.5 s, past the 0.4 s length with some room for rounding.
    for (int i = 0; i < 5; ++i) rt.Step(0.1);
    EXPECT_EQ(a->currentState(), "stand") << "a one-shot state moves on to its next";
}

TEST(ParticleSystem, PlaysForItsDurationInGameTime) {
    Runtime rt;
    GameObject* o = GameObject::Create("smoke");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.duration = 1.2f;
    ps->main.startLifetime = 0.3f;
    ps->main.maxParticles = 8;
    ps->rateOverTime = 100;
    ps->Play();
    // At 100 a second, half a second would give 50 particles without the cap.
    rt.Step(0.5);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_EQ(ps->particles().size(), 8u) << "capped at maxParticles";
    // With timeScale 0, five seconds of steps pass, far beyond the 1.2 s duration, and must not
    // count.
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) rt.Step(0.5);
    EXPECT_TRUE(ps->isEmitting()) << "frozen with game time";
    Time::timeScale = 1;
    // Game time reaches 0.5 + 0.75 = 1.25 s, just past the duration. Particles live 0.3 s, so the
    // next step of 0.35 s outlasts even the youngest.
    rt.Step(0.75);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "live particles finish their flight";
    rt.Step(0.35);
    EXPECT_FALSE(ps->isPlaying());
}

// First both renderers stand alone and their own orders decide, 5 below 10. Then a group on the
// parent takes over for the child.
TEST(SpriteRenderer, SortingGroupDecidesTheOrderOfItsRenderers) {
    Runtime rt;
    GameObject* cat = GameObject::Create("cat");
    GameObject* body = GameObject::Create("body", cat);
    auto* r = body->AddComponent<SpriteRenderer>();
    r->sortingOrder = 5;
    auto* plain = GameObject::Create("tree")->AddComponent<SpriteRenderer>();
    plain->sortingOrder = 10;
    EXPECT_LT(r->SortKey(), plain->SortKey());
    auto* group = cat->AddComponent<SortingGroup>();
    group->sortingLayerName = "UI";
    // The group's order 1 is lower than the tree's 10, so the layer has to be compared before the
    // order. The renderer's own 5 is kept as groupOrder.
    group->sortingOrder = 1;
    EXPECT_GT(r->SortKey(), plain->SortKey()) << "the UI layer draws over Default";
    EXPECT_EQ(r->SortKey().groupOrder, 5);
}

TEST(ParticleSystem, CurvesAimAndSpacesShapeEachParticle) {
    Runtime rt;
    GameObject* o = GameObject::Create("merge");
    o->transform().SetPosition({3, 1, 0});
    o->transform().SetLocalScale({2, 2, 1});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    ps->main.startSpeed = 1;
    ps->main.startSize = 0.5f;
    ps->main.startColor = {1, 0.5f, 0, 1};
    ps->rateOverTime = 0;
    // With no steady rate and a burst of 20, the count is exact, and the particles exist right
    // after Play, before any time is simulated. Zero spread gives all of them the same direction,
    // so checking the first one is enough.
    ps->burst = 20;
    ps->angle = 90;
    ps->spread = 0;  // straight up
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // The last key is at 0.5, the very age checked below: half of the 1 s lifetime.
    ps->sizeOverLifetime = {{0, 1}, {0.5f, 3}};
    ps->Play();
    ASSERT_EQ(ps->particles().size(), 20u);
    ps->Simulate(0.5f);
    const auto& p = ps->particles().front();
    // World simulation: the object's scale of 2 applies to speed and size at birth.
    EXPECT_NEAR(p.position.x, 3, 1e-4f);
    EXPECT_NEAR(p.position.y, 1 + 2 * 0.5f, 1e-4f) << "flies up at twice the start speed";
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-4f) << "halfway through its life, half faded";
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-4f) << "times the start colour";
    // Start size 0.5, times the object's scale 2, times the curve's 3, gives 3.
    EXPECT_NEAR(ps->SizeOf(p), 0.5f * 2 * 3, 1e-4f) << "the size key at t 0.5";
    o->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(ps->particles().front().position.x, 3, 1e-4f) << "world particles stay behind";

    // Local simulation with gravity: positions are the object's own units.
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    // The object's scale is not applied here, so the particle starts at speed 1. One step of 0.5 s
    // takes off 2 * 0.5 = 1, leaving 0, and the position then moves by nothing. Moving before
    // applying the pull would end at y 0.5.
    ps->gravity = {0, -2};
    ps->Play();
    ps->Simulate(0.5f);
    const auto& q = ps->particles().front();
    EXPECT_NEAR(q.position.x, 0, 1e-4f);
    EXPECT_NEAR(q.position.y, 0, 1e-4f) << "the pull stopped it (velocity first, then position)";
    EXPECT_LT(q.velocity.y, 0.01f);
}

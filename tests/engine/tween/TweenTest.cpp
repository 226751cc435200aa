// Tweens and sequences: timing of callbacks, kill by target, time bases,
// destroyed targets, paths and eases.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Plays tweens and sequences frame by frame and checks values, callback order and what remains
// active. Tweens start through the Tweens functions, which return a handle, and rt.Step then
// advances them; the lambdas passed in write to locals that the test reads afterwards. Tween
// objects are pooled, so a handle whose tween has ended must reach nothing, even when its place is
// in use again. Expected numbers mostly come from linear easing, where the value is simply elapsed
// time over duration. Events collects callback names together with the game time at which each one
// ran.
struct Events {
    std::vector<std::string> names;
    std::vector<double> times;
    // Makes a callback that logs one label. It holds a pointer to this Events, so the object must
    // stay where it is for as long as the callback can run.
    std::function<void()> Mark(std::string name) {
        return [this, name] {
            names.push_back(name);
            times.push_back(Time::time);
        };
    }
};

void StepFrames(Runtime& rt, int frames, double dt) {
    for (int i = 0; i < frames; ++i) rt.Step(dt);
}

}  // namespace

// The timeline is a from 0 to 1, a gap until 1.5, then b from 1.5 to 2.5 with c joined at the same
// start and ending at 2.0. So c completes before b although it was added later, and the sequence
// ends along with b.
TEST(Sequence, IntervalAndJoinedTweensEndAtTheirTimesWithCallbacksInOrder) {
    for (double dt : {0.1, 3.0}) {  // small steps, then one step across everything
        SCOPED_TRACE(dt);
        Runtime rt;
        Events ev;
        float a = 0, b = 0, c = 0;
        auto seq = Tweens::Sequence();
        seq.Append(Tweens::Value(0, 1, 1, [&](float v) { a = v; })
                       .SetEase(Ease::Linear)
                       .OnComplete(ev.Mark("a")))
            .AppendInterval(0.5f)
            .Append(Tweens::Value(0, 1, 1, [&](float v) { b = v; })
                        .SetEase(Ease::Linear)
                        .OnStart(ev.Mark("b.start"))
                        .OnComplete(ev.Mark("b")))
            .Join(Tweens::Value(0, 1, 0.5f, [&](float v) { c = v; })
                      .SetEase(Ease::Linear)
                      .OnComplete(ev.Mark("c")));
        seq.OnStart(ev.Mark("seq.start")).OnComplete(ev.Mark("seq"));

        // Both runs cover 3 seconds: 30 frames of 0.1, or one frame of 3. Adding 0.5 before the
        // cast rounds the quotient instead of cutting it off.
        StepFrames(rt, static_cast<int>(3.0 / dt + 0.5), dt);
        EXPECT_EQ(ev.names,
                  (std::vector<std::string>{"seq.start", "a", "b.start", "c", "b", "seq"}));
        // With a single large step all callbacks share one time, so only their order means
        // anything there. With small steps the sequence starts in the first frame, at 0.1.
        if (dt < 1) {
            std::vector<double> want{0.1, 1.0, 1.5, 2.0, 2.5, 2.5};
            ASSERT_EQ(ev.times.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                EXPECT_NEAR(ev.times[i], want[i], 1e-4) << ev.names[i];
        }
        EXPECT_FLOAT_EQ(a, 1);
        EXPECT_FLOAT_EQ(b, 1);
        EXPECT_FLOAT_EQ(c, 1);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST(Sequence, AppendedMovesStartWhereThePreviousOneEnded) {
    Runtime rt;
    GameObject* cat = GameObject::Create("cat");
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::Move(cat->transform(), {2, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::Move(cat->transform(), {2, 2, 0}, 0.1f).SetEase(Ease::Linear));
    // The first move takes 0.1 of the step, which leaves 0.05 for the second, half of its way. Had
    // the second taken its start when it was appended, from the origin, x would be 1 here and not
    // 2.
    rt.Step(0.15);
    EXPECT_NEAR(cat->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(cat->transform().position().y, 1, 1e-4);
}

TEST(Sequence, RefusesTweensThatCannotBeNested) {
    Runtime rt;
    NimbraTest::LogCapture log;
    float v = 0;
    auto running = Tweens::Value(0, 1, 1, [&](float x) { v = x; });
    rt.Step(0.1);  // has started now
    auto seq = Tweens::Sequence();
    seq.Append(running);
    EXPECT_TRUE(log.HasPart("Sequence.Append refused"));
    // Nothing was added, so the sequence is still empty and has no length.
    EXPECT_FLOAT_EQ(seq.get()->Duration(), 0);
    EXPECT_TRUE(running.IsActive()) << "the refused tween plays on by itself";
}

TEST(Tweens, KillByTargetStopsItsTweensAndSequencesOnly) {
    Runtime rt;
    GameObject* x = GameObject::Create("x");
    GameObject* y = GameObject::Create("y");
    int completed = 0;
    auto move = Tweens::Move(x->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    auto scale = Tweens::Scale(x->transform(), 2, 1).OnComplete([&] { ++completed; });
    auto seq = Tweens::Sequence();
    // The rotation sits inside the sequence, so x has to be recognised as a target through the
    // nested tween.
    seq.AppendInterval(0.2f).Append(Tweens::LocalRotate(x->transform(), {0, 0, 90}, 1));
    auto other = Tweens::Move(y->transform(), {5, 0, 0}, 1).OnComplete([&] { ++completed; });
    rt.Step(0.5);
    Vector3 held = x->transform().position();

    // The count is the move, the scale and the sequence, which counts once for the rotation in it.
    EXPECT_EQ(Tweens::Kill(x->transform()), 3);
    rt.Step(0.3);
    EXPECT_EQ(x->transform().position(), held);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(completed, 0) << "killed tweens do not complete";
    rt.Step(0.3);
    // By now 1.1 seconds have passed, so y's move of one second has ended; the single completion
    // is that one.
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(y->transform().position().x, 5);

    Tweens::Scale(y->transform(), 3, 1);
    // The count is 1 because y's earlier move has already ended and only the new scale is left.
    EXPECT_EQ(Tweens::Kill(*y), 1) << "an object covers its transform's tweens";
}

TEST(Tweens, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Runtime rt;
    GameObject* x = GameObject::Create("x");
    std::vector<std::string> order;
    Tweens::Move(x->transform(), {10, 0, 0}, 1)
        .OnStart([&] { order.push_back("start"); })
        .OnComplete([&] { order.push_back("complete"); });
    // The start callback runs in this frame. Complete then adds just the completion, so "start" is
    // not logged twice.
    rt.Step(0.1);
    EXPECT_EQ(Tweens::Complete(x->transform()), 1);
    EXPECT_FLOAT_EQ(x->transform().position().x, 10);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(Tweens::IsTweening(x->transform()));
}

TEST(Tweens, ZeroTimeScaleFreezesGameTimeTweensButNotUnscaledOnes) {
    Runtime rt;
    float game = 0, real = 0;
    Tweens::Value(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear);
    Tweens::Value(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    rt.Step(0.25);
    Time::timeScale = 0;
    StepFrames(rt, 5, 0.1);
    // The five frames add 0.5 real seconds, so the unscaled tween goes from 0.25 to 0.75 while the
    // other stays put. At double scale the next 0.25 step is worth 0.5 of game time and brings it
    // to 0.75 too.
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_NEAR(real, 0.75f, 1e-5);
    Time::timeScale = 2;
    rt.Step(0.25);
    EXPECT_NEAR(game, 0.75f, 1e-5);
}

TEST(Tweens, TweenOfADestroyedTargetStopsQuietly) {
    Runtime rt;
    GameObject* x = GameObject::Create("x");
    bool completed = false;
    auto h = Tweens::Move(x->transform(), {1, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::Scale(x->transform(), 3, 0.5f)).OnComplete([&] { completed = true; });
    rt.Step(0.1);
    Destroy(x);
    rt.Step(0.1);  // freed at the end of this frame
    // Long enough for both half-second tweens to finish if they were still alive, so the absence
    // of completions shows they were dropped and not just late.
    rt.Step(1.0);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, DelayPostponesTheStartAndDefaultEaseIsOutQuad) {
    Runtime rt;
    // Starts at -1, a value the tween never produces, so any call of the setter during the delay
    // would be noticed.
    float v = -1;
    double startedAt = -1;
    Tweens::Value(0, 1, 1, [&](float x) { v = x; }).SetDelay(0.5f).OnStart([&] {
        startedAt = Time::time;
    });
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(v, -1) << "nothing during the delay";
    rt.Step(0.25);
    EXPECT_NEAR(startedAt, 0.5, 1e-6);
    rt.Step(0.5);
    // Half of the one second has run since the delay ended: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(v, 0.75f, 1e-5) << "OutQuad at half time";
}

TEST(Tweens, LoopsRestartOrGoBackAndForthAndCompleteOnce) {
    struct Case {
        Engine::LoopType type;
        float atOneAndAHalf, atEnd;
    };
    for (Case c : {Case{LoopType::Restart, 0.5f, 1}, Case{LoopType::Yoyo, 0.5f, 0}}) {
        Runtime rt;
        float v = -1;
        int completions = 0;
        Tweens::Value(0, 1, 1, [&](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        // At 1.5 seconds the second loop is half done, so both kinds read 0.5, one rising and one
        // falling. The next three frames pass the end at 2.0, where Restart rests on 1 and Yoyo is
        // back at 0.
        StepFrames(rt, 3, 0.5);
        EXPECT_NEAR(v, c.atOneAndAHalf, 1e-5);
        StepFrames(rt, 3, 0.5);
        EXPECT_NEAR(v, c.atEnd, 1e-5);
        EXPECT_EQ(completions, 1);
    }
}

namespace {
class Finger : public Component {
public:
    std::vector<double> steps;
    // Suspends until the one-second move has completed, then notes the game time at which it was
    // resumed.
    Routine Loop() {
        auto move = Tweens::Move(transform(), {1, 0, 0}, 1);
        co_await move.WaitForCompletion();
        steps.push_back(Time::time);
    }
};
}  // namespace

TEST(Tweens, RoutineWaitsForATweenToComplete) {
    Runtime rt;
    auto* finger = GameObject::Create("finger")->AddComponent<Finger>();
    finger->StartRoutine(finger->Loop());
    // Nine frames reach 0.9, short of the tween's end. The tenth ends it at 1.0 and the eleventh
    // resumes the routine at 1.1.
    StepFrames(rt, 9, 0.1);
    EXPECT_TRUE(finger->steps.empty());
    StepFrames(rt, 2, 0.1);
    ASSERT_EQ(finger->steps.size(), 1u);
    EXPECT_NEAR(finger->steps[0], 1.1, 1e-4) << "resumed in the frame after the tween ended";
}

TEST(Tweens, PathRunsThroughItsPointsAtAnEvenSpeed) {
    Runtime rt;
    GameObject* coin = GameObject::Create("coin");
    // The path starts at the coin's own position, the origin, so its legs are 1 and 3 units long.
    // Over 2 seconds that is 2 units a second: (1, 0) after 0.5 and 3 units along, at y = 2, after
    // 1.5. Equal time for each leg would leave x at 0.5 on the first check.
    std::vector<Vector3> points{{1, 0, 0}, {1, 3, 0}};
    Tweens::Path(coin->transform(), points, 2).SetEase(Ease::Linear);
    rt.Step(0.5);  // a quarter of 4 units
    EXPECT_NEAR(coin->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(coin->transform().position().y, 0, 1e-5);
    rt.Step(1.0);
    EXPECT_NEAR(coin->transform().position().y, 2, 1e-5);
    rt.Step(1.0);
    EXPECT_EQ(coin->transform().position(), (Vector3{1, 3, 0}));
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    const Ease all[] = {Ease::Linear,  Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
                        Ease::InQuad,  Ease::OutQuad,   Ease::InCubic,    Ease::InOutCubic,
                        Ease::OutBack, Ease::OutBounce, Ease::OutElastic, Ease::InOutExpo};
    for (Ease e : all) {
        // Near zero this comparison leaves practically no tolerance, so a curve has to return 0
        // itself. The small remainder that a bare power of two has at its start would fail.
        EXPECT_FLOAT_EQ(EaseValue(e, 0), 0);
        EXPECT_FLOAT_EQ(EaseValue(e, 1), 1);
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

TEST(Tweens, AStaleHandleLeavesTheTweenThatReusedItsPlaceAlone) {
    Runtime rt;
    GameObject* cat = GameObject::Create("cat");
    TweenHandle old = Tweens::Move(cat->transform(), {1, 0, 0}, 0.1f);
    // Kept to compare places in the pool: the handle gives null once the tween has ended, while
    // this pointer still tells where it was.
    Tween* place = old.get();
    rt.Step(0.2);  // ended and given back at the end of the tweens phase
    EXPECT_EQ(old.get(), nullptr);

    bool completed = false;
    TweenHandle fresh =
        Tweens::Move(cat->transform(), {5, 0, 0}, 1).OnComplete([&] { completed = true; });
    // The rest of the test only means something if the place really was reused, so it stops here
    // otherwise.
    ASSERT_EQ(fresh.get(), place) << "the pool hands the same tween out again";
    // Each call through the stale handle would be visible if it reached the new tween: the kill
    // would end it, the delay of 10 would keep it from finishing in the next second, and the
    // callback would fail the test.
    old.Kill(true);
    old.SetDelay(10).SetEase(Ease::InBack).OnComplete([&] { ADD_FAILURE() << "stale callback"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(place->Delay(), 0);

    rt.Step(1.0);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(cat->transform().position().x, 5);
}

TEST(Sequence, ItsTweensGoBackWithItAndStaleHandlesToThemReachNothing) {
    Runtime rt;
    GameObject* cat = GameObject::Create("cat");
    TweenHandle step = Tweens::Move(cat->transform(), {1, 0, 0}, 0.1f);
    auto seq = Tweens::Sequence();
    seq.Append(step).AppendCallback([] {});
    rt.Step(0.05);
    EXPECT_TRUE(step.IsActive()) << "a nested tween lives as long as its sequence";
    // This brings the time to 0.15, past the sequence's 0.1, so the sequence and the move inside
    // it are given back together.
    rt.Step(0.1);
    EXPECT_EQ(seq.get(), nullptr);
    EXPECT_EQ(step.get(), nullptr);

    // The places are reused: the stale handles must not touch the new tweens.
    float v = 0;
    TweenHandle a = Tweens::Value(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear);
    TweenHandle b = Tweens::Move(cat->transform(), {3, 0, 0}, 1).SetEase(Ease::Linear);
    auto other = Tweens::Sequence();
    other.AppendInterval(2);
    step.Kill();
    seq.Kill();
    // A stale sequence refuses the append, and the scale, already created by then, plays on alone.
    // The four active tweens are a, b, other and this scale.
    seq.Append(Tweens::Scale(cat->transform(), 2, 1));
    rt.Step(0.5);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    // The earlier move left the cat at x = 1, so halfway to 3 is 2.
    EXPECT_NEAR(cat->transform().position().x, 2, 1e-5);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 4) << "the refused scale runs by itself";
}

TEST(Tweens, KillAndCompleteFromCallbacksKeepEveryTweenInPlace) {
    // A completion that kills other tweens (pooled objects do on every
    // reuse) and starts new ones: nothing is reused under the walk.
    Runtime rt;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int bCompleted = 0, restarted = 0;
    Tweens::Move(b->transform(), {9, 0, 0}, 5).OnComplete([&] { ++bCompleted; });
    Tweens::Move(a->transform(), {1, 0, 0}, 0.1f).OnComplete([&] {
        Tweens::Complete(b->transform());
        // The kill has to come before the new move is made, because it covers whatever targets the
        // object at that moment and would take the new one with it.
        Tweens::Kill(*a);
        Tweens::Move(a->transform(), {2, 0, 0}, 0.1f).OnComplete([&] { ++restarted; });
    });
    rt.Step(0.2);
    EXPECT_EQ(bCompleted, 1);
    EXPECT_FLOAT_EQ(b->transform().position().x, 9);
    // The move started inside the callback lasts 0.1, so one more step of 0.2 must finish it and
    // leave nothing active.
    rt.Step(0.2);
    EXPECT_EQ(restarted, 1);
    EXPECT_FLOAT_EQ(a->transform().position().x, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, EndlessLoopsLandOnTheSameValuesOverManyLoops) {
    // The loop of an endless tween is tracked from update to update; it must
    // agree with the time at every step, edges of loops included.
    Runtime rt;
    float restart = -1, yoyo = -1;
    Tweens::Value(0, 1, 0.25f, [&](float x) { restart = x; }).SetEase(Ease::Linear).SetLoops(-1);
    Tweens::Value(0, 1, 0.25f, [&](float x) { yoyo = x; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    double t = 0;
    // The 0.7 step goes from 2.6 to 5.4 loops, so several loop ends pass within one update and the
    // direction of the yoyo changes as well. There the restarting tween reads 0.4 and the yoyo, in
    // odd loop 5, reads 0.6.
    for (double dt : {0.1, 0.25, 0.25, 0.05, 0.7, 0.125, 0.125}) {  // never on an edge
        rt.Step(dt);
        t += dt;
        double loops = t / 0.25;
        double inLoop = loops - std::floor(loops);
        bool odd = static_cast<long long>(std::floor(loops)) % 2 == 1;
        SCOPED_TRACE(t);
        EXPECT_NEAR(restart, inLoop, 1e-4);
        EXPECT_NEAR(yoyo, odd ? 1 - inLoop : inLoop, 1e-4);
    }
}

TEST(Tweens, WorldMoveUnderAChangingParentStaysOnItsWorldLine) {
    // A world move under way works in its parent's space; whatever happens to
    // the chain above it mid-run, each frame shows the world point of its time.
    struct Case {
        const char* name;
        // A plain function pointer, which works because the lambdas capture nothing; the objects
        // they change are passed in.
        void (*change)(GameObject& grand, GameObject& parent, GameObject& other, GameObject& cat);
    };
    const Case cases[] = {
        {"parent moved",
         [](GameObject&, GameObject& p, GameObject&, GameObject&) {
             p.transform().SetLocalPosition({4, 1, 0});
         }},
        {"parent turned and scaled",
         [](GameObject&, GameObject& p, GameObject&, GameObject&) {
             p.transform().SetLocalEulerAngles({0, 0, 70});
             p.transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"grandparent moved",
         [](GameObject& g, GameObject&, GameObject&, GameObject&) {
             g.transform().SetLocalPosition({-3, 2, 0});
         }},
        {"moved to another parent",
         [](GameObject&, GameObject&, GameObject& o, GameObject& c) { c.SetParent(&o); }},
        {"moved to the top",
         [](GameObject&, GameObject&, GameObject&, GameObject& c) { c.SetParent(nullptr); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Runtime rt;
        GameObject* grand = GameObject::Create("Grand");
        GameObject* parent = GameObject::Create("Yard", grand);
        // The parent is shifted and turned from the start, so the cat's local and world positions
        // differ and mixing them up would show before any change is made.
        parent->transform().SetLocalPosition({1, -2, 0});
        parent->transform().SetLocalEulerAngles({0, 0, 15});
        GameObject* other = GameObject::Create("Other");
        other->transform().SetLocalEulerAngles({0, 0, -40});
        other->transform().SetLocalScale({3, 3, 1});
        GameObject* cat = GameObject::Create("Cat", parent);
        cat->transform().SetPosition({0.5f, 0.5f, 0});
        // Copied once the cat is in place, as the fixed start of the expected line, since
        // position() changes with each frame.
        const Vector3 from = cat->transform().position(), to{3, 2, 0};
        Tweens::Move(cat->transform(), to, 1).SetEase(Ease::Linear);
        for (int frame = 1; frame <= 9; ++frame) {
            // The change comes before the fifth step, so that same frame must already show the
            // right point: halfway from (0.5, 0.5) to (3, 2), which is (1.75, 1.25).
            if (frame == 5) k.change(*grand, *parent, *other, *cat);
            rt.Step(0.1);
            SCOPED_TRACE(frame);
            const Vector3 p = cat->transform().position();
            const float t = 0.1f * frame;
            EXPECT_NEAR(p.x, from.x + (to.x - from.x) * t, 1e-4);
            EXPECT_NEAR(p.y, from.y + (to.y - from.y) * t, 1e-4);
        }
        // Two more frames bring the time to 1.1, past the end, where the tighter tolerance checks
        // that the move lands on its target.
        StepFrames(rt, 2, 0.1);
        EXPECT_NEAR(cat->transform().position().x, to.x, 1e-5);
        EXPECT_NEAR(cat->transform().position().y, to.y, 1e-5);
    }
}

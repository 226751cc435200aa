// The events a bot is told about: what changed between two looks, each once,
// with the game time it was seen at.

#include "app/control/EventWatch.h"

#include <gtest/gtest.h>

#include "app/control/GameActions.h"
#include "field/YardWorld.h"

namespace {

using namespace Nimbra;
namespace Act = Nimbra::App::GameActions;

class EventWatchTest : public NimbraTest::YardTest {};

// Order and repeats are kept, because the test counts how often a name occurs.
std::vector<std::string> Names(const nlohmann::json& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e["event"]);
    return names;
}

TEST_F(EventWatchTest, EachChangeIsOneEventTakenOnce) {
    LoadYard({1});
    // With no fish the next cat can't be paid for at the first look, so the later million makes it
    // affordable, a change the watch can report.
    Fish().DecreaseNum(Fish().FishNum());
    App::EventWatch watch;
    // The first look only sets what later looks are compared with.
    watch.Look();
    EXPECT_TRUE(watch.Take().empty()) << "what was there at the first look is no event";

    const std::size_t mark = watch.count();
    Fish().IncreaseNum(1e6, true);
    ASSERT_TRUE(Act::StartBooster(App::Booster::MultipleOutput).ok());
    ASSERT_TRUE(Act::Merge(1, 2).ok());
    // The merge takes game time; its cats leave the pool only after it has run.
    Seconds(1);
    watch.Look();
    EXPECT_TRUE(watch.SeenSince(mark, "level"));
    EXPECT_TRUE(watch.SeenSince(mark, "any"));
    EXPECT_FALSE(watch.SeenSince(mark, "lucky"));
    const nlohmann::json events = watch.Take();
    const std::vector<std::string> names = Names(events);
    for (const char* name : {"affordable", "booster", "cat", "gone", "level"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // A merge uses up both cats, and each is reported on its own.
    EXPECT_EQ(std::count(names.begin(), names.end(), "gone"), 2);
    for (const auto& e : events) EXPECT_GT(e["t"].get<double>(), 0) << e.dump();

    watch.Look();
    EXPECT_TRUE(watch.Take().empty()) << "nothing changed since";
    // SeenSince searches the events still waiting, so it must be asked before Take.
    EXPECT_FALSE(watch.SeenSince(mark, "level")) << "taken events are forgotten";
}

}  // namespace

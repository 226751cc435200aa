/*
 * Checks how the command line becomes an options record: good values arrive converted, bad ones
 * give an error that names the culprit, and IsPaced tells which runs keep to real time. The tests
 * work on argument lists alone, so no window or game is started.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

using Nimbra::App::ParseOptions;

// Gives all the options in one call, so one that swallowed its neighbour's value would upset the
// checks that follow. The run is not paced, since it sets a step, limits and a script.
TEST(OptionsTest, ReadsEveryOption) {
    auto r = ParseOptions({"--offscreen",  "540x1170",
                           "--data-dir",   "/tmp/d",
                           "--assets",     "a",
                           "--seed",       "7",
                           "--clock",      "2026-01-01T00:00:00",
                           "--dt",         "0.02",
                           "--seconds",    "2.5",
                           "--frames",     "120",
                           "--script",     "s",
                           "--screenshot", "p.png",
                           "--dump-state", "o.json",
                           "--log",        "l.txt",
                           "--log-level",  "error",
                           "--safe-area",  "110,0,70,4"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.logLevel, Nimbra::App::LogLevelOption::Error);
    EXPECT_FALSE(Nimbra::App::IsPaced(o));
    EXPECT_EQ(*o.offscreenWidth, 540);
    EXPECT_EQ(*o.offscreenHeight, 1170);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.dumpState, "o.json");
    EXPECT_EQ(*o.safeArea, (std::array<int, 4>{110, 0, 70, 4}));
}

// The message must contain the given text, so a rejection for some other reason does not pass. The
// cases cover a missing value ("--seed"), values out of range or not numbers, and safe areas with
// three or five parts instead of four. The headless and offscreen clash is tried in both orders,
// as it must not depend on which comes first.
TEST(OptionsTest, RejectsUnknownOptionsAndBadValuesNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--fly"}, "--fly"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--offscreen", "540"}, "--offscreen"},
        {{"--seed"}, "--seed"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--safe-area", "10,0,20"}, "--safe-area"},
        {{"--safe-area", "10,0,-20,0"}, "--safe-area"},
        {{"--safe-area", "10,0,20,0,5"}, "--safe-area"},
        {{"--headless", "--offscreen", "10x10"}, "--headless and --offscreen cannot be combined"},
        {{"--offscreen", "10x10", "--headless"}, "--headless and --offscreen cannot be combined"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs drawing"},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        EXPECT_FALSE(r.ok()) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// Adding just one of --frames, --seconds, --script or --dt to a headless run is enough to end
// pacing; being headless is not.
TEST(OptionsTest, OnlyAnUnlimitedUnscriptedRunIsPacedInRealTime) {
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"--headless"}, true},
        {{}, true},
        {{"--headless", "--frames", "10"}, false},
        {{"--headless", "--seconds", "1"}, false},
        {{"--headless", "--script", "s.txt"}, false},
        {{"--headless", "--dt", "1"}, false},
    };
    // The empty argument list is a case too, and calling back() on it would be undefined, so the
    // message falls back to an empty text.
    for (const auto& [args, paced] : cases) {
        auto r = ParseOptions(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(Nimbra::App::IsPaced(r.options), paced) << (args.empty() ? "" : args.back());
    }
}

}  // namespace

#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

using Nimbra::App::ParseScript;
using Kind = Nimbra::App::ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithPathsThatHoldSpaces) {
    auto s = ParseScript(
        "# comment\n"
        "wait 1.5\n"
        "\n"
        "frames 3\n"
        "tap UIRoot/UI Canvas/1/HomeUI/BuyCatButtons/BuyButton\n"
        "drag Yard/1-1 -> Yard/2-2\n"
        "drag \"UIRoot/UI Canvas/a\" \"Yard/3-3\"\n"
        "drag Yard/1-1 Yard/2-2\r\n"
        "tapworld -1.5 2\n"
        "clock +3600\n"
        "screenshot shot.png\n"
        "dump state.json\n"
        "background\n"
        "foreground\n"
        "quit\n"
        "kill");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].number, 1.5);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[2].first, "UIRoot/UI Canvas/1/HomeUI/BuyCatButtons/BuyButton");
    EXPECT_EQ(s.commands[3].second, "Yard/2-2");
    EXPECT_EQ(s.commands[4].first, "UIRoot/UI Canvas/a");
    EXPECT_EQ(s.commands[5].second, "Yard/2-2");
    EXPECT_DOUBLE_EQ(s.commands[6].x, -1.5);
    EXPECT_DOUBLE_EQ(s.commands[7].number, 3600);
    EXPECT_EQ(s.commands[11].kind, Kind::Foreground);
    EXPECT_EQ(s.commands[13].kind, Kind::Kill);
}

TEST(ScriptTest, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump x", "line 2: unknown command 'jump'"},
        {"wait soon", "line 1: wait needs a number of seconds"},
        {"wait -1", "line 1: wait needs a number of seconds from 0 to"},
        {"wait 1e300", "line 1: wait needs a number of seconds from 0 to"},
        {"frames 2.5", "line 1: frames needs a whole number from 0 to"},
        {"frames 1e12", "line 1: frames needs a whole number from 0 to"},
        {"clock +1e300", "line 1: clock needs +SECONDS"},
        {"\n\ntap", "line 3: tap needs a scene path"},
        {"drag Only/One", "line 1: drag needs two scene paths"},
        {"tapworld 1", "line 1: tapworld needs two numbers X Y"},
        {"clock 60", "line 1: clock needs +SECONDS"},
        {"dump", "line 1: dump needs a file name"},
        {"quit now", "line 1: quit takes no argument"},
    };
    for (const Case& c : cases) {
        auto s = ParseScript(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " gave: " << s.error;
        EXPECT_TRUE(s.commands.empty());
    }
}

}  // namespace

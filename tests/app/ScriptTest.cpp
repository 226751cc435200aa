/*
 * Checks the script language that drives the game: which lines become which commands, how paths
 * containing spaces are told apart from what follows them, and what a bad line reports. Each test
 * hands text to ParseScript and inspects the command list or the error. Nothing is played here;
 * only the parsed fields are compared.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

using Nimbra::App::ParseScript;
using Kind = Nimbra::App::ScriptCommand::Kind;

// Sixteen lines give fourteen commands, since the comment and the blank line produce none. The
// last line has no line break and must still be read.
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
    // This line has neither arrow nor quotes, so the space separates the paths, and it ends in a
    // carriage return that must not become part of the second path.
    EXPECT_EQ(s.commands[5].second, "Yard/2-2");
    EXPECT_DOUBLE_EQ(s.commands[6].x, -1.5);
    EXPECT_DOUBLE_EQ(s.commands[7].number, 3600);
    EXPECT_EQ(s.commands[11].kind, Kind::Foreground);
    EXPECT_EQ(s.commands[13].kind, Kind::Kill);
}

TEST(ScriptTest, DragPathsMayBeQuotedOnEitherSideOfTheArrow) {
    struct Case {
        const char* line;
        const char* from;
        const char* to;
    };
    // Without quotes, the arrow ends a path that holds spaces. Inside quotes an arrow is part of
    // the name, so "A->B" stays whole, and between two quoted paths the spaces around the arrow
    // may be left out.
    const Case cases[] = {
        {"drag \"UIRoot/UI Canvas/A B\" -> \"Yard/C D\"", "UIRoot/UI Canvas/A B", "Yard/C D"},
        {"drag \"UIRoot/UI Canvas/A\" -> Yard/1-1", "UIRoot/UI Canvas/A", "Yard/1-1"},
        {"drag UIRoot/UI Canvas/A -> \"Yard/x y\"", "UIRoot/UI Canvas/A", "Yard/x y"},
        {"drag \"A->B\" -> C", "A->B", "C"},
        {"drag \"A\"->\"B\"", "A", "B"},
    };
    for (const Case& c : cases) {
        auto s = ParseScript(c.line);
        // Fatal, because a failed parse leaves no first command to read.
        ASSERT_TRUE(s.ok()) << c.line << ": " << s.error;
        EXPECT_EQ(s.commands[0].first, c.from) << c.line;
        EXPECT_EQ(s.commands[0].second, c.to) << c.line;
    }
}

TEST(ScriptTest, PressMoveReleaseAndExpectLines) {
    auto s = ParseScript(
        "press UIRoot/UI Canvas/1/Yard Slot\n"
        "move Yard/2-5\n"
        "release\n"
        "expect UIRoot/UI Canvas/1/HomeUI/Fish/Text text 01:05\n"
        "expect \"Panel/the text\" Button.enabled false\n"
        "expect Yard/1-1 exists false\n"
        "expect UIRoot/UI Canvas/1/Title text Buy a cat\n"
        "expect state:/fish/Fish 300\n"
        "expect state:/panels [\"HomeUI\"]\n"
        "expect state:/tips/visible/0 \"two words\"\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 10u);
    EXPECT_EQ(s.commands[0].kind, Kind::Press);
    EXPECT_EQ(s.commands[0].first, "UIRoot/UI Canvas/1/Yard Slot");
    EXPECT_EQ(s.commands[1].kind, Kind::Move);
    EXPECT_EQ(s.commands[2].kind, Kind::Release);
    // The unquoted path contains a space and ends in "Text", while the key is "text": the split
    // has to respect case, or the path would lose its last part.
    const auto& e = s.commands[3];
    EXPECT_EQ(e.kind, Kind::Expect);
    EXPECT_EQ(e.first, "UIRoot/UI Canvas/1/HomeUI/Fish/Text");
    EXPECT_EQ(e.key, "text");
    EXPECT_EQ(e.value, "01:05");
    // Here the path itself contains the word "text", which is also a key; the quotes keep it in
    // the path.
    EXPECT_EQ(s.commands[4].first, "Panel/the text");
    EXPECT_EQ(s.commands[4].key, "Button.enabled");
    EXPECT_EQ(s.commands[5].key, "exists");
    EXPECT_EQ(s.commands[6].value, "Buy a cat");
    // A state pointer already names the value to read, so what follows it is the expected value,
    // with no key between.
    EXPECT_EQ(s.commands[7].first, "state:/fish/Fish");
    EXPECT_EQ(s.commands[7].key, "");
    EXPECT_EQ(s.commands[7].value, "300");
    // These quotes are inside the brackets and stay, whereas those around the whole value in the
    // next check are removed.
    EXPECT_EQ(s.commands[8].value, "[\"HomeUI\"]");
    EXPECT_EQ(s.commands[9].value, "two words");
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
        {"release here", "line 1: release takes no argument"},
        {"press", "line 1: press needs a scene path"},
        {"expect Yard/1-1", "line 1: expect needs PATH KEY VALUE"},
        {"expect Yard/1-1 colour red", "line 1: expect needs PATH KEY VALUE"},
        {"expect \"Yard/1-1\" colour red", "line 1: expect: unknown key 'colour'"},
        {"expect Yard/1-1 text", "line 1: expect needs PATH KEY VALUE"},
        {"expect Yard/1-1 exists maybe", "line 1: expect: exists takes true or false"},
        {"expect state:fish 3", "line 1: expect: a state pointer starts with '/'"},
        {"expect state:/fish", "line 1: expect needs PATH KEY VALUE"},
    };
    for (const Case& c : cases) {
        auto s = ParseScript(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        // Tests for a prefix: rfind from position 0 can only match at the start. The expected
        // texts may therefore stop at "from 0 to" without fixing the upper limit.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " gave: " << s.error;
        // The first case has a valid wait before its bad line, so this shows that one error
        // discards the commands already read.
        EXPECT_TRUE(s.commands.empty());
    }
}

}  // namespace

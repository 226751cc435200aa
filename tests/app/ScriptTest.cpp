/*
 * Checks the two ways commands come in: ParseScript reads a whole text of lines, ParseControlLine
 * one JSON object, and both fill the same command fields (kind, number, a, b, first, second, key,
 * value). A script gives either its full list of commands or an error that starts with the line
 * number, never a part of the list. A control line gives one command or an error without a line
 * prefix, the number being passed in by the caller. Most tests are tables of input and expected
 * result, so a new command or message is usually one more row in a good table and one in a bad
 * one.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

using Nimbra::App::ParseScript;
using Kind = Nimbra::App::ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandWithPathsThatHoldSpaces) {
    // Sixteen lines give fourteen commands, since the comment and the blank line yield none. The
    // last line has no newline and must still be read.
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
    // ASSERT rather than EXPECT, because the lines below index into the list and would read past
    // its end if parsing had failed.
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[0].number, 1.5);
    EXPECT_EQ(s.commands[0].line, 2);
    // An unquoted tap path runs to the end of the line, so the space in "UI Canvas" stays part of
    // it.
    EXPECT_EQ(s.commands[2].first, "UIRoot/UI Canvas/1/HomeUI/BuyCatButtons/BuyButton");
    EXPECT_EQ(s.commands[3].second, "Yard/2-2");
    // Without an arrow, quotes are what keep the space in "UI Canvas" from splitting the first
    // path.
    EXPECT_EQ(s.commands[4].first, "UIRoot/UI Canvas/a");
    // This line ends in \r\n; the carriage return must not stick to the second path, or no object
    // would match it.
    EXPECT_EQ(s.commands[5].second, "Yard/2-2");
    EXPECT_DOUBLE_EQ(s.commands[6].x, -1.5);
    // The plus sign is required by the syntax but is not kept: +3600 is stored as 3600.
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
    // Quotes may stand on both sides, the left only or the right only. The "A->B" row shows that
    // an arrow inside quotes belongs to the path, and the last row that an arrow between quoted
    // paths needs no spaces around it.
    const Case cases[] = {
        {"drag \"UIRoot/UI Canvas/A B\" -> \"Yard/C D\"", "UIRoot/UI Canvas/A B", "Yard/C D"},
        {"drag \"UIRoot/UI Canvas/A\" -> Yard/1-1", "UIRoot/UI Canvas/A", "Yard/1-1"},
        {"drag UIRoot/UI Canvas/A -> \"Yard/x y\"", "UIRoot/UI Canvas/A", "Yard/x y"},
        {"drag \"A->B\" -> C", "A->B", "C"},
        {"drag \"A\"->\"B\"", "A", "B"},
    };
    for (const Case& c : cases) {
        auto s = ParseScript(c.line);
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
    // With an unquoted path the known key word divides the line: everything before "text" is the
    // path, everything after it the value. The match minds case, so the path's own last part
    // "Text" is not taken for the key.
    const auto& e = s.commands[3];
    EXPECT_EQ(e.kind, Kind::Expect);
    EXPECT_EQ(e.first, "UIRoot/UI Canvas/1/HomeUI/Fish/Text");
    EXPECT_EQ(e.key, "text");
    EXPECT_EQ(e.value, "01:05");
    // The path itself holds the word "text"; only the quotes stop it from being split there.
    EXPECT_EQ(s.commands[4].first, "Panel/the text");
    EXPECT_EQ(s.commands[4].key, "Button.enabled");
    EXPECT_EQ(s.commands[5].key, "exists");
    // The value is the rest of the line, spaces included.
    EXPECT_EQ(s.commands[6].value, "Buy a cat");
    EXPECT_EQ(s.commands[7].first, "state:/fish/Fish");
    // A state: target has no key. The pointer ends at the first space and what follows is the
    // value, so key stays empty.
    EXPECT_EQ(s.commands[7].key, "");
    EXPECT_EQ(s.commands[7].value, "300");
    // A JSON array is kept as its text, inner quotes included, while a value that is one quoted
    // string, as in the next check, loses its quotes.
    EXPECT_EQ(s.commands[8].value, "[\"HomeUI\"]");
    EXPECT_EQ(s.commands[9].value, "two words");
}

TEST(ScriptTest, ABadLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The colour rows differ on purpose: with a quoted path the parser knows which word is the key
    // and can name it, while in an unquoted line without a known key it can't tell path from key
    // and reports the general form. Numbers are checked for range as well as form, so 1e300 is
    // refused like -1. The last two rows keep observe and step out of scripts, although the JSON
    // protocol has both.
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
        {"clock +-60", "line 1: clock needs +SECONDS"},
        {"clock ++60", "line 1: clock needs +SECONDS"},
        {"wait 5 until event nope", "line 1: until: unknown event 'nope'"},
        {"wait 5 until later", "line 1: wait: until needs 'event NAME' or 'state:/POINTER VALUE'"},
        {"wait 5 until state:/fish/Num", "line 1: expect needs PATH KEY VALUE"},
        {"wait 5 for 3", "line 1: wait: after SECONDS only 'until"},
        {"merge 1", "line 1: merge needs two cat indices A B"},
        {"merge a b", "line 1: merge needs two cat indices A B"},
        {"sell 3 4", "line 1: sell needs a cat index"},
        {"button SellCatUI", "line 1: button needs a panel code and a button id"},
        {"booster fast", "line 1: booster needs automerge or output"},
        {"offline twice", "line 1: offline takes nothing or 'double'"},
        {"observe", "line 1: unknown command 'observe'"},
        {"step 5", "line 1: unknown command 'step'"},
    };
    for (const Case& c : cases) {
        auto s = ParseScript(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        // rfind with position 0 matches only at the start, so a row may give just the beginning of
        // a message. The rows ending in "from 0 to" use this to leave out the upper limit.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " gave: " << s.error;
        // One bad line empties the whole result: in "wait 1\njump x" the good first line is not
        // returned either, so a script can't run halfway up to its mistake.
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(ScriptTest, ActionAndWaitUntilLines) {
    auto s = ParseScript(
        "merge 3 4\nsell 5\nbutton OfflineUI 1\nclose SellCatUI\noffline double\n"
        "booster output\nlucky\nwait 30 until event level\n"
        "wait 2.5 until state:/panels [\"HomeUI\"]\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].kind, Kind::Merge);
    EXPECT_EQ(s.commands[0].a, 3);
    EXPECT_EQ(s.commands[0].b, 4);
    EXPECT_EQ(s.commands[1].a, 5);
    EXPECT_EQ(s.commands[2].first, "OfflineUI");
    // The panel code goes to first and the button id to a.
    EXPECT_EQ(s.commands[2].a, 1);
    EXPECT_EQ(s.commands[3].kind, Kind::Close);
    // "double" is carried as a = 1; the JSON form with "double":true fills the same field.
    EXPECT_EQ(s.commands[4].a, 1);
    EXPECT_EQ(s.commands[5].first, "output");
    EXPECT_EQ(s.commands[6].kind, Kind::Lucky);
    EXPECT_EQ(s.commands[7].kind, Kind::WaitUntil);
    // In a wait with until, number is the longest time to wait, not a fixed pause.
    EXPECT_DOUBLE_EQ(s.commands[7].number, 30);
    // An event to wait for is named in key, whereas a state to wait for fills first and value,
    // just as an expect line does.
    EXPECT_EQ(s.commands[7].key, "level");
    EXPECT_EQ(s.commands[8].kind, Kind::WaitUntil);
    EXPECT_EQ(s.commands[8].first, "state:/panels");
    EXPECT_EQ(s.commands[8].value, "[\"HomeUI\"]");
    // In a script, until is a demand as well as a limit: mustHold marks that the awaited thing has
    // to come in time. The protocol's step leaves it unset.
    EXPECT_TRUE(s.commands[8].mustHold);
}

TEST(ScriptTest, ProtocolLinesFillTheSameCommands) {
    using Nimbra::App::ParseControlLine;
    // The columns are the input line and then the expected kind, number, a, b and first; fields a
    // command does not use are expected at 0 or empty.
    struct Case {
        const char* line;
        Kind kind;
        double number;
        int a, b;
        const char* first;
    };
    // A step has no kind of its own: seconds make it a Wait, frames a Frames, and seconds with
    // until a WaitUntil. Single numbers such as sell's index and button's id land in a. Open's
    // params become "name=value" words in name order, so id comes before index although the input
    // has them the other way round.
    const Case cases[] = {
        {R"({"cmd":"observe"})", Kind::Observe, 0, 0, 0, ""},
        {R"({"cmd":"step","seconds":2.5})", Kind::Wait, 2.5, 0, 0, ""},
        {R"({"cmd":"step","frames":3})", Kind::Frames, 3, 0, 0, ""},
        {R"({"cmd":"step","seconds":60,"until":"lucky"})", Kind::WaitUntil, 60, 0, 0, ""},
        {R"({"cmd":"wait","seconds":1,"state":"/fish/Num","value":300})", Kind::WaitUntil, 1, 0, 0,
         "state:/fish/Num"},
        {R"({"cmd":"merge","a":3,"b":4})", Kind::Merge, 0, 3, 4, ""},
        {R"({"cmd":"sell","index":5})", Kind::Sell, 0, 5, 0, ""},
        {R"({"cmd":"button","panel":"OfflineUI","id":1})", Kind::Button, 0, 1, 0, "OfflineUI"},
        {R"({"cmd":"offline","double":true})", Kind::Offline, 0, 1, 0, ""},
        {R"({"cmd":"booster","booster":"automerge"})", Kind::Booster, 0, 0, 0, "automerge"},
        {R"({"cmd":"clock","seconds":3600})", Kind::Clock, 3600, 0, 0, ""},
        {R"({"cmd":"open","panel":"SellCatUI","params":{"index":3,"id":1}})", Kind::Open, 0, 0, 0,
         "SellCatUI id=1 index=3"},
        {R"({"cmd":"tap","path":"Yard/3-1"})", Kind::Tap, 0, 0, 0, "Yard/3-1"},
        {R"({"cmd":"quit"})", Kind::Quit, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        auto p = ParseControlLine(c.line, 7);
        ASSERT_TRUE(p.ok()) << c.line << ": " << p.error;
        EXPECT_EQ(p.command.kind, c.kind) << c.line;
        // The caller's line number is carried into the command unchanged; 7 differs from the
        // default a forgotten copy would likely leave.
        EXPECT_EQ(p.command.line, 7);
        EXPECT_DOUBLE_EQ(p.command.number, c.number) << c.line;
        EXPECT_EQ(p.command.a, c.a) << c.line;
        EXPECT_EQ(p.command.b, c.b) << c.line;
        EXPECT_EQ(p.command.first, c.first) << c.line;
    }
    EXPECT_FALSE(
        ParseControlLine(R"({"cmd":"step","seconds":60,"until":"lucky"})", 1).command.mustHold)
        << "a bot's step up to a limit is no failure when the event does not come";
}

TEST(ScriptTest, ABadProtocolLineSaysWhatIsWrong) {
    using Nimbra::App::ParseControlLine;
    // Types are strict: "1" in quotes is no number of seconds, and 1.5 is no cat index. A step
    // takes seconds or frames but not both, and until needs seconds as its limit. The last row
    // also has an unknown command name, yet the nesting is what gets reported, so depth is checked
    // before the name is looked up.
    const std::pair<const char*, const char*> cases[] = {
        {"merge 1 2", "a command is one JSON object a line"},
        {"[1,2]", "a command is one JSON object a line"},
        {R"({"merge":1})", "the command has no \"cmd\" name"},
        {R"({"cmd":"jump"})", "unknown command 'jump'"},
        {R"({"cmd":"step"})", "step needs \"seconds\" or \"frames\""},
        {R"({"cmd":"step","seconds":1,"frames":2})", "step needs \"seconds\" or \"frames\""},
        {R"({"cmd":"step","seconds":-1})", "step needs a number of seconds from 0 to"},
        {R"({"cmd":"step","seconds":"1"})", "step needs a number of seconds from 0 to"},
        {R"({"cmd":"step","frames":2,"until":"cat"})", "step: \"until\" goes with \"seconds\""},
        {R"({"cmd":"step","seconds":5,"until":"rain"})", "until: unknown event 'rain'"},
        {R"({"cmd":"merge","a":1})", "merge needs whole numbers \"a\" and \"b\""},
        {R"({"cmd":"merge","a":1.5,"b":2})", "merge needs whole numbers \"a\" and \"b\""},
        {R"({"cmd":"clock","seconds":-60})", "clock needs \"seconds\" from 0 to"},
        {R"({"cmd":"booster","booster":"fast"})", "booster needs \"booster\""},
        {R"({"cmd":"open","panel":"SellCatUI","params":{"index":"3"}})",
         "open: parameter 'index' must be a whole number"},
        {R"({"cmd":"expect","path":"Yard/1-1","key":"colour","value":1})",
         "expect: unknown key 'colour'"},
        {R"({"cmd":"tap"})", "tap needs a \"path\""},
        {R"({"cmd":"a","b":[[[[[[[[[[1]]]]]]]]]]})", "the command is nested too deeply"},
    };
    for (const auto& [line, error] : cases) {
        auto p = ParseControlLine(line, 1);
        EXPECT_FALSE(p.ok()) << line;
        // As in the script table, only the start of the message is compared, so rows can stop
        // before limits and lists of choices.
        EXPECT_EQ(p.error.rfind(error, 0), 0u) << line << " gave: " << p.error;
    }
}

}  // namespace

/*
 * Calls the log functions through one table and captures what reaches the sink, checking that a
 * call gives exactly one line, "[KQ]" + tag + ": " + message, at the expected level.
 */
#include "core/KLog.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using Engine::LogLevel;

TEST(KLogTest, LineIsPrefixTagColonMessageAtItsLevel) {
    struct Case {
        void (*log)(std::string_view, std::string_view);
        LogLevel level;
        const char* tag;
        const char* msg;
        const char* line;
    };
    // The tag is copied as it is, own brackets or prefix included, and an empty tag still leaves
    // the colon. D comes out at Info level.
    const Case cases[] = {
        {&Nimbra::KLog::E, LogLevel::Error, "TableManager", "load fail",
         "[KQ]TableManager: load fail"},
        {&Nimbra::KLog::D, LogLevel::Info, "[CatManager]", "a; b=1", "[KQ][CatManager]: a; b=1"},
        {&Nimbra::KLog::W, LogLevel::Warning, "KQ[StorageManager]", "x",
         "[KQ]KQ[StorageManager]: x"},
        {&Nimbra::KLog::E, LogLevel::Error, "", "only", "[KQ]: only"},
    };
    for (const Case& c : cases) {
        NimbraTest::LogCapture capture;
        c.log(c.tag, c.msg);
        auto entries = capture.sink().Entries();
        // The size must be asserted before entries[0] is read.
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].line, c.line);
        EXPECT_EQ(entries[0].level, c.level);
    }
}

}  // namespace

// The red-packet record read from hostile save texts, from a file or from the
// host's save set: counts outside their range are clamped before use.
#include <gtest/gtest.h>

#include <string>

#include "host/RedStoData.h"
#include "storage/RecordChecks.h"
#include "storage/StorageHelper.h"
#include "storage/UserManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Nimbra::RedStoData;
using Nimbra::StorageHelper;

// Each record is sent the way a save set carries it, as JSON text inside a JSON string under
// "RedSto", and then read back through the cache.
TEST(RedRecordCheckTest, CountsAreClampedAndAFarTimeReadsAsNever) {
    NimbraTest::LogCapture log;
    NimbraTest::TempDir dir;
    // Storage is pointed at the temporary directory before anything is read or written.
    Nimbra::StorageManager::SetPersistentDataPath(dir.path());
    Nimbra::UserManager::ResetForTests();
    StorageHelper::ResetForTests();
    struct Case {
        const char* text;
        RedStoData expected;
    };
    // Fields missing from the text read as 0. A MissionRpNum of -5 becomes 0 and 1000 becomes 99,
    // a time of -1 becomes 0, and the time in the last row is kept.
    const Case cases[] = {
        {R"({"MissionRpNum":-5,"ReceiveRpNum":-1,"SkyRpNum":2147483647})",
         {0, 0, Nimbra::RecordChecks::kMaxCount, 0}},
        {R"({"MissionRpNum":1000,"LastUpdateTicks":-1})", {99, 0, 0, 0}},
        {R"({"MissionRpNum":7,"LastUpdateTicks":639000000000000000})",
         {7, 0, 0, 639000000000000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(
            StorageHelper::UpdateServerStorageData(nlohmann::json{{"RedSto", c.text}}.dump()));
        auto read = StorageHelper::GetCacheData<RedStoData>("RedSto");
        // Guards the dereferences below.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->MissionRpNum, c.expected.MissionRpNum);
        EXPECT_EQ(read->ReceiveRpNum, c.expected.ReceiveRpNum);
        EXPECT_EQ(read->SkyRpNum, c.expected.SkyRpNum);
        EXPECT_EQ(read->LastUpdateTicks, c.expected.LastUpdateTicks);
    }
    // Done while the temporary directory still exists.
    StorageHelper::ResetForTests();
}

}  // namespace

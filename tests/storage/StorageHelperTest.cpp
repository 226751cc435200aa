/*
 * Runs StorageHelper against real files in a temporary folder, following records from struct to
 * JSON text, into the cache, the user's file and the upload sink, and back. Loads are expected to
 * answer from the cache first, then from the file, then from its backup, while host save sets
 * change the cache alone. The helper, the data path and the current user are static state, so the
 * fixture sets them up anew for each test. After a save, a test that wants the file itself read
 * has to call Restart first, or the cached text answers instead.
 */
#include "storage/StorageHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "core/ScopedSubscription.h"
#include "storage/LocalStorageKeys.h"
#include "storage/RecordChecks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Nimbra {

// Declared out of alphabetical order so the member order of the JSON shows.
struct SampleStoData {
    int Zeta = 3;
    double Alpha = 1.5;
    std::string Name = "cat";
    std::vector<int> List;
};
// The list given here decides which members are written and in what order. A member missing from
// the text keeps the initial value above, and one the list doesn't know is skipped.
NIMBRA_STORAGE_RECORD(SampleStoData, Zeta, Alpha, Name, List)

// As the game's records do: clamp what can be clamped, refuse the rest.
inline bool CheckRecord(SampleStoData& d) {
    // Clamp changes the member in place and logs the value it found: -5 becomes 0 and 500 becomes
    // 100, and the record is still accepted.
    RecordChecks::Clamp(d.Zeta, 0, 100, "Sample", "Zeta");
    // Infinity and NaN have no sensible nearest bound, so false refuses the whole record, not just
    // this field.
    return std::isfinite(d.Alpha);
}

// A record with its own reader, keyed by integers written as decimal texts.
struct KeyedStoData {
    std::map<int, int> Pool;
};
inline void to_json(nlohmann::ordered_json& j, const KeyedStoData& d) {
    // An empty Pool must still be written as {}, because the reader uses at(), which throws when
    // the member is missing.
    j["Pool"] = nlohmann::ordered_json::object();
    // JSON member names are strings, so the pool {1: 1, 2: 5} is written as
    // {"Pool":{"1":1,"2":5}}.
    for (const auto& [k, v] : d.Pool) j["Pool"][std::to_string(k)] = v;
}
inline void from_json(const nlohmann::ordered_json& j, KeyedStoData& d) {
    // Failures leave here as exceptions of different families: at() and get() throw nlohmann's,
    // while std::stoi("one") throws std::invalid_argument. Code that calls this reader has to
    // catch both.
    for (const auto& [k, v] : j.at("Pool").items()) d.Pool[std::stoi(k)] = v.get<int>();
}

}  // namespace Nimbra

namespace {

using Nimbra::SampleStoData;
using Nimbra::StorageHelper;
using Nimbra::StorageManager;
using Nimbra::UserManager;

// Binary mode lets the tests compare exact bytes. A missing file also gives "", so a test that
// must tell empty from missing checks exists() as well.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Tests may plant a file before any Save has made the user's folder.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the code under test opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test its own data folder, an emptied helper and the default user, whose folder is
// "user1". Uploads and log lines are collected so that a test can check what left the helper as
// well as what reached the disk.
class StorageHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageManager::SetPersistentDataPath(_dir.path());
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
        // The sink holds a pointer to this fixture, so TearDown resets the helper while _uploads
        // still exists.
        StorageHelper::SetUploadSink([this](const std::string& doc) { _uploads.push_back(doc); });
    }
    void TearDown() override {
        StorageHelper::ResetForTests();
        UserManager::ResetForTests();
    }
    // Spells out the layout Save/user/key by hand instead of asking StorageManager, so a change of
    // layout makes the tests fail.
    std::filesystem::path File(const std::string& user, const std::string& key) const {
        return _dir.path() / "Save" / user / key;
    }
    // A new run of the game: the cache starts empty, the files stay.
    void Restart() {
        // The current user and the collected _uploads are left as they were: a test that switched
        // users is still on the new one after this call.
        StorageHelper::ResetForTests();
        StorageHelper::SetUploadSink([this](const std::string& doc) { _uploads.push_back(doc); });
    }

    NimbraTest::LogCapture _log;
    NimbraTest::TempDir _dir;
    // One entry for each call of the sink, oldest first. Tests that count only later uploads clear
    // it themselves.
    std::vector<std::string> _uploads;
};

TEST_F(StorageHelperTest, RecordJsonKeepsDeclarationOrderDefaultsAndSkipsUnknownMembers) {
    SampleStoData data;
    data.List = {1, 2};
    ASSERT_TRUE(StorageHelper::Save("Sample", data));
    // Sorted by name the text would begin with Alpha; Zeta in front proves that declaration order
    // is used.
    EXPECT_EQ(ReadFile(File("user1", "Sample")),
              R"({"Zeta":3,"Alpha":1.5,"Name":"cat","List":[1,2]})");

    // Without this the Load below would be answered by the record just saved, and the text planted
    // by hand would go unread.
    Restart();
    WriteFile(File("user1", "Sample"), R"({"Name":"lion","Unknown":{"x":1},"Zeta":7})");
    auto loaded = StorageHelper::Load<SampleStoData>("Sample");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Zeta, 7);
    EXPECT_EQ(loaded->Name, "lion");
    EXPECT_DOUBLE_EQ(loaded->Alpha, 1.5);
    EXPECT_TRUE(loaded->List.empty());
}

TEST_F(StorageHelperTest, EachSaveUploadsEveryKeySavedSoFarAsEmbeddedStrings) {
    SampleStoData a;
    StorageHelper::Save("Gold", a);
    ASSERT_EQ(_uploads.size(), 1u);
    // The value under a key is a string holding the record's JSON text, not a nested object, hence
    // the escaped quotes. Reading a field back therefore takes two parses.
    EXPECT_EQ(_uploads[0], R"({"Gold":"{\"Zeta\":3,\"Alpha\":1.5,\"Name\":\"cat\",\"List\":[]}"})");

    a.Zeta = 4;
    StorageHelper::Save("Cat", a);
    a.Zeta = 5;
    StorageHelper::Save("Gold", a);
    ASSERT_EQ(_uploads.size(), 3u);
    // Parsed as ordered_json because plain nlohmann::json sorts its members, which would put Cat
    // first and hide the order being checked.
    auto doc = nlohmann::ordered_json::parse(_uploads[2]);
    ASSERT_EQ(doc.size(), 2u);
    // A key saved again keeps its place; its text is the newest.
    EXPECT_EQ(doc.begin().key(), "Gold");
    EXPECT_EQ(nlohmann::json::parse(doc["Gold"].get<std::string>())["Zeta"], 5);
    EXPECT_EQ(nlohmann::json::parse(doc["Cat"].get<std::string>())["Zeta"], 4);
    EXPECT_EQ(StorageHelper::GetCacheDataJson(), _uploads[2]);
}

TEST_F(StorageHelperTest, LoadPrefersTheCacheAndFallsBackToTheFile) {
    SampleStoData data;
    data.Zeta = 9;
    StorageHelper::Save("Cat", data);
    // Clear deletes the file but leaves the cached record, which is why the two loads below still
    // find Zeta 9.
    StorageHelper::Clear("Cat");
    EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat")));
    ASSERT_TRUE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 9);

    StorageHelper::Save("Gold", data);
    Restart();
    auto fromFile = StorageHelper::Load<SampleStoData>("Gold");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->Zeta, 9);
    // Loading from the file does not cache the key.
    EXPECT_FALSE(StorageHelper::GetCacheData<SampleStoData>("Gold"));
    // Cat's file was cleared before the restart, and after a single save it had no backup either,
    // so nothing is left to load.
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
}

TEST_F(StorageHelperTest, WithoutUserTheRecordStaysInTheCacheOnly) {
    // With no user there is no folder to write to. Save then reports false and uploads nothing,
    // yet still puts the record in the cache; Load refuses as well, and only GetCacheData, which
    // needs no user, can see it.
    UserManager::ClearUserIDForTests();
    SampleStoData data;
    EXPECT_FALSE(StorageHelper::Save("Cat", data));
    EXPECT_FALSE(std::filesystem::exists(_dir.path() / "Save"));
    EXPECT_TRUE(_uploads.empty());
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_TRUE(StorageHelper::GetCacheData<SampleStoData>("Cat"));
}

TEST_F(StorageHelperTest, UsersKeepSeparateFolders) {
    SampleStoData data;
    data.Zeta = 1;
    StorageHelper::Save("Cat", data);
    ASSERT_TRUE(UserManager::SetUserID("host-42"));
    data.Zeta = 2;
    StorageHelper::Save("Cat", data);
    // The cache isn't split by user, so it has to be emptied before each user's own file can be
    // compared.
    Restart();
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 2);
    // Goes back to "user1". The Load above didn't cache host-42's record, so the next one really
    // reads the other folder and finds 1.
    UserManager::ResetForTests();
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 1);
}

TEST_F(StorageHelperTest, DamagedFileIsMovedAsideKeptAndReportedAsNone) {
    // Integers out of their type's range or not whole are damage too: the
    // conversion itself would be undefined behaviour.
    const char* damaged[] = {"{not json",
                             "[1,2]",
                             "5",
                             R"({"Zeta":"three"})",
                             R"({"Zeta":3.2e121})",
                             R"({"Zeta":2.5})",
                             R"({"Zeta":4294967296})",
                             R"({"Zeta":-9223372036854775809})",
                             R"({"List":[1e300]})",
                             R"({"List":{}})"};
    // The list mixes broken syntax, a wrong top-level type and wrong field types. 4294967296 is
    // 2^32, one past what 32 unsigned bits hold, and -9223372036854775809 is one below the
    // smallest 64-bit integer, so neither may be squeezed into an int.
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Each round needs the name Cat.damaged to be free; a leftover from the round before would
        // push this copy to Cat.damaged.2.
        std::filesystem::remove_all(_dir.path() / "Save");
        _log.sink().Clear();
        WriteFile(File("user1", "Cat"), text);
        EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
        EXPECT_TRUE(_log.HasPart("save file damaged, moved aside; key=Cat"));
        EXPECT_FALSE(std::filesystem::exists(File("user1", "Cat")));
        EXPECT_EQ(ReadFile(File("user1", "Cat.damaged")), text);
    }
    // The owner starts afresh and saves; a second damage keeps the first copy.
    StorageHelper::Save("Cat", SampleStoData{});
    // Drops the record saved just above, so that the garbage is read. That save was the first
    // since the file was moved aside, so there is no backup that could rescue the load.
    Restart();
    WriteFile(File("user1", "Cat"), "garbage");
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    // This is the last text of the loop above, still in place under the first name; the new damage
    // takes the next number.
    EXPECT_EQ(ReadFile(File("user1", "Cat.damaged")), R"({"List":{}})");
    EXPECT_EQ(ReadFile(File("user1", "Cat.damaged.2")), "garbage");
}

TEST_F(StorageHelperTest, WholeNumbersWrittenAsFloatsStillReadAsIntegers) {
    // 7.0 and 2.0 have no fraction and fit an int, so they convert without loss. The 2.5 in the
    // damage test is the other side of this rule.
    WriteFile(File("user1", "Cat"), R"({"Zeta":7.0,"List":[2.0,-3]})");
    auto loaded = StorageHelper::Load<SampleStoData>("Cat");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Zeta, 7);
    EXPECT_EQ(loaded->List, (std::vector<int>{2, -3}));
}

TEST_F(StorageHelperTest, OwnReaderFailuresCountAsDamage) {
    StorageHelper::Save("Cat", Nimbra::KeyedStoData{{{1, 1}, {2, 5}}});
    Restart();
    EXPECT_EQ(StorageHelper::Load<Nimbra::KeyedStoData>("Cat")->Pool.at(2), 5);
    Restart();
    // Valid JSON of the right shape, so the parser accepts it; it is std::stoi in the record's own
    // reader that throws. Load must turn that exception into "none" and move the file aside too.
    WriteFile(File("user1", "Cat"), R"({"Pool":{"one":1}})");
    EXPECT_FALSE(StorageHelper::Load<Nimbra::KeyedStoData>("Cat"));
    EXPECT_TRUE(std::filesystem::exists(File("user1", "Cat.damaged")));
}

// Texts that once made a new player of a saved one (empty, null), threw the
// whole record away for one field, or stalled the start (huge, deep).
std::vector<std::pair<std::string, std::string>> BadRecordTexts() {
    // Each pair is a name for the trace and the text to plant. In the wrong type case Zeta is
    // fine, yet the record is refused as a whole. The too large text is kMaxFileBytes of x plus 11
    // bytes of JSON around them, so it passes the limit by 11.
    return {
        {"empty", ""},
        {"null", "null"},
        {"wrong type", R"({"Zeta":5,"Name":7})"},
        {"refused by its check", R"({"Alpha":1e999})"},
        {"too large", R"({"Name":")" + std::string(StorageManager::kMaxFileBytes, 'x') + R"("})"},
        {"too deep", R"({"List":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}"},
    };
}

TEST_F(StorageHelperTest, DamagedRecordIsKeptAsideAndRestoredFromItsBackup) {
    for (const auto& [name, bad] : BadRecordTexts()) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(_dir.path() / "Save");
        Restart();
        SampleStoData data;
        data.Zeta = 41;
        StorageHelper::Save("Cat", data);
        data.Zeta = 42;
        // The second save makes the first one the backup: Cat now holds 42 and Cat.bak holds 41.
        // Damage to Cat therefore costs one save, and 41 is what the load below must return.
        StorageHelper::Save("Cat", data);
        const std::string previous = ReadFile(File("user1", "Cat.bak"));
        WriteFile(File("user1", "Cat"), bad);

        Restart();
        _log.sink().Clear();
        auto loaded = StorageHelper::Load<SampleStoData>("Cat");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Zeta, 41);
        EXPECT_TRUE(_log.HasPart("save file damaged, moved aside; key=Cat"));
        EXPECT_TRUE(_log.HasPart("restored from backup; key=Cat"));
        EXPECT_EQ(ReadFile(File("user1", "Cat.damaged")), bad);
        // The backup's text is copied back as the record and stays in Cat.bak too. Had the damaged
        // text been rotated into the backup like an ordinary previous version, the last good copy
        // would be lost.
        EXPECT_EQ(ReadFile(File("user1", "Cat")), previous);
        EXPECT_EQ(ReadFile(File("user1", "Cat.bak")), previous);
    }
}

TEST_F(StorageHelperTest, WhenRecordAndBackupAreBothUnusableBothAreKeptAndTheOwnerStartsAfresh) {
    WriteFile(File("user1", "Cat"), "{torn");
    // An empty backup counts as damaged, not as a new player's record, so it is moved aside under
    // its own .damaged name.
    WriteFile(File("user1", "Cat.bak"), "");
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_TRUE(_log.HasPart("no usable record or backup, starting from default; key=Cat"));
    StorageHelper::Save("Cat", SampleStoData{});
    // Saving twice rotates a good record into Cat.bak. That shows ordinary saves leave both
    // damaged copies alone, and it supplies the backup for the last step.
    StorageHelper::Save("Cat", SampleStoData{});
    EXPECT_EQ(ReadFile(File("user1", "Cat.damaged")), "{torn");
    // Checked separately because ReadFile returns "" for a missing file as well.
    EXPECT_TRUE(std::filesystem::exists(File("user1", "Cat.bak.damaged")));
    EXPECT_EQ(ReadFile(File("user1", "Cat.bak.damaged")), "");
    // A record deleted by hand is brought back from its backup too.
    std::filesystem::remove(File("user1", "Cat"));
    Restart();
    EXPECT_TRUE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_TRUE(std::filesystem::exists(File("user1", "Cat")));
}

TEST_F(StorageHelperTest, FileThatCannotBeReadIsNeverWrittenOverAndTheKeyStaysOutOfUploads) {
    int told = 0;
    // Counts how often the player would be told; two failed loads and a refused save must add up
    // to one.
    StorageHelper::SetTroubleSink([&told] { ++told; });
    StorageHelper::Save("Gold", SampleStoData{});
    // A folder in the record's place reads as an I/O error would; so does a backup beside it.
    std::filesystem::create_directories(File("user1", "Cat") / "inside");
    // This backup is readable, but must not be used: an unreadable record may still be intact, and
    // restoring Zeta 9 would replace it with an older one.
    WriteFile(File("user1", "Cat.bak"), R"({"Zeta":9})");
    _uploads.clear();

    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    // The second attempt checks that the log line and the trouble sink aren't repeated for a key
    // already locked.
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_TRUE(StorageHelper::IsKeyLocked("Cat"));
    // The file is left alone and false is returned, but the upload still goes out with the other
    // keys. Leaving Cat out keeps a default made after the failed load from reaching the host.
    EXPECT_FALSE(StorageHelper::Save("Cat", SampleStoData{}));
    StorageHelper::Clear("Cat");
    EXPECT_TRUE(std::filesystem::is_directory(File("user1", "Cat") / "inside"));
    EXPECT_EQ(ReadFile(File("user1", "Cat.bak")), R"({"Zeta":9})");
    const auto entries = _log.sink().Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) {
                                return e.line.find("key left alone for this run") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(told, 1);
    ASSERT_EQ(_uploads.size(), 1u);
    EXPECT_FALSE(nlohmann::json::parse(_uploads[0]).contains("Cat"));
    // Other keys and other users save as before.
    EXPECT_TRUE(StorageHelper::Save("Gold", SampleStoData{}));
    // The lock covers a key of one user, so the same key can be saved in another user's folder.
    ASSERT_TRUE(UserManager::SetUserID("other"));
    EXPECT_TRUE(StorageHelper::Save("Cat", SampleStoData{}));
}

TEST_F(StorageHelperTest, DisabledFileSavesStillUploadAndTellOnce) {
    int told = 0;
    StorageHelper::DisableFileSaves("read-only");
    StorageHelper::SetTroubleSink([&told] { ++told; });  // told at once: it happened before
    // False speaks only of the file. Both saves still reach the upload sink, which is why two
    // uploads are expected, while the count of told stays at one.
    EXPECT_FALSE(StorageHelper::Save("Gold", SampleStoData{}));
    EXPECT_FALSE(StorageHelper::Save("Cat", SampleStoData{}));
    EXPECT_FALSE(std::filesystem::exists(_dir.path() / "Save"));
    EXPECT_EQ(_uploads.size(), 2u);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(StorageHelper::HadTrouble());
}

TEST_F(StorageHelperTest, FieldChecksRunOnFilesAndOnHostSaveSets) {
    WriteFile(File("user1", "Cat"), R"({"Zeta":-5})");
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 0);
    EXPECT_TRUE(_log.HasPart("value out of range, clamped; record=Sample; field=Zeta; value=-5"));
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(
        R"({"Cat":"{\"Zeta\":500}","Gold":"{\"Alpha\":-1e999}"})"));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Cat")->Zeta, 100);
    // The set as a whole was accepted. No owner had read Gold before, so its bad text went into
    // the cache and shows up only when it is read as a record.
    EXPECT_FALSE(StorageHelper::GetCacheData<SampleStoData>("Gold"));
    EXPECT_TRUE(_log.HasPart("cached record unreadable; key=Gold"));
}

TEST_F(StorageHelperTest, HostSaveSetReplacesTheWholeCacheButNoFile) {
    int announced = 0;
    // The handler refers to the local announced, so the subscription is declared after it and is
    // destroyed first.
    auto subscription = Nimbra::ScopedSubscription::Make<StorageHelper::DownloadStorageEvent>(
        Nimbra::EventHandler::Keyed(this, 1, [&](const Nimbra::EventBase&) {
            // Listeners already find the new set in the cache.
            EXPECT_TRUE(StorageHelper::GetCacheData<SampleStoData>("Gold"));
            ++announced;
        }));
    SampleStoData data;
    StorageHelper::Save("Cat", data);
    StorageHelper::Save("Gold", data);
    const std::string fileBefore = ReadFile(File("user1", "Gold"));

    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(R"({"Gold":"{\"Zeta\":11}"})"));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Gold")->Zeta, 11);
    EXPECT_FALSE(StorageHelper::GetCacheData<SampleStoData>("Cat"));
    // The file keeps Zeta 3 although the cache now says 11; the two differ until the key is saved
    // again.
    EXPECT_EQ(ReadFile(File("user1", "Gold")), fileBefore);
    // The host's text is kept as it came. Writing the record out afresh would have added Alpha,
    // Name and List with their defaults.
    EXPECT_EQ(StorageHelper::GetCacheDataJson(), R"({"Gold":"{\"Zeta\":11}"})");
    EXPECT_EQ(announced, 1);
}

TEST_F(StorageHelperTest, HostSaveSetThatIsNothingOrNotStringsLeavesTheCache) {
    StorageHelper::Save("Cat", SampleStoData{});
    const std::string before = StorageHelper::GetCacheDataJson();
    const std::string big =
        R"({"Cat":")" + std::string(StorageManager::kMaxFileBytes, 'x') + R"("})";
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    struct Case {
        // Points into a literal or into big and deep above, which must outlive the table.
        const char* text;
        // False for texts that mean the host has no saves: they are refused quietly, whereas the
        // others leave a log line.
        bool logged;
    };
    const Case cases[] = {
        {"", false},
        {"null", false},
        {"{oops", true},
        {"[\"a\"]", true},
        {"\"text\"", true},
        {R"({"Cat":{"Zeta":1}})", true},
        {R"({"Cat":"{}","Gold":5})", true},
        // Refused before parsing: a save set too large or too deep would stall the start.
        {big.c_str(), true},
        {deep.c_str(), true},
    };
    int announced = 0;
    auto subscription = Nimbra::ScopedSubscription::Make<StorageHelper::DownloadStorageEvent>(
        Nimbra::EventHandler::Keyed(this, 1, [&](const Nimbra::EventBase&) { ++announced; }));
    for (const Case& c : cases) {
        // Cut to 40 characters, or a failure would print the whole oversized text.
        SCOPED_TRACE(std::string(c.text).substr(0, 40));
        _log.sink().Clear();
        EXPECT_FALSE(StorageHelper::UpdateServerStorageData(c.text));
        // Acceptance is all or nothing at this level: in {"Cat":"{}","Gold":5} the good Cat isn't
        // taken either, because Gold isn't a string.
        EXPECT_EQ(StorageHelper::GetCacheDataJson(), before);
        EXPECT_EQ(_log.HasPart("UpdateServerStorageData"), c.logged);
    }
    EXPECT_EQ(announced, 0);
}

TEST_F(StorageHelperTest, UploadDocumentIsWhatTheTreeDumpOfTheCacheWrote) {
    // Texts from the host can hold anything a JSON string can: quotes,
    // escapes, control characters, other scripts, bytes that are not UTF-8.
    const std::string set =
        R"({"Gold":"{\"Num\":1.0}","Cat":"tab\there \u0001 \\ / 猫","Empty":""})";
    ASSERT_TRUE(StorageHelper::UpdateServerStorageData(set));
    const auto tree = nlohmann::ordered_json::parse(set);
    EXPECT_EQ(StorageHelper::GetCacheDataJson(),
              tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // A save replaces its key's text in place and keeps the key's position;
    // a new key goes last.
    StorageHelper::SaveText("Cat", "bad \xff byte");
    StorageHelper::Save("Setting", SampleStoData{});
    auto expected = tree;
    expected["Cat"] = "bad \xff byte";
    expected["Setting"] = R"({"Zeta":3,"Alpha":1.5,"Name":"cat","List":[]})";
    EXPECT_EQ(_uploads.back(),
              expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The stray byte is replaced only in the upload document; the cache keeps the text as given.
    EXPECT_EQ(StorageHelper::CachedText("Cat"), "bad \xff byte");
}

TEST_F(StorageHelperTest, UnreadableCachedRecordIsNoneAndLogged) {
    StorageHelper::UpdateServerStorageData(R"({"Cat":"{\"Zeta\":[]}"})");
    EXPECT_FALSE(StorageHelper::GetCacheData<SampleStoData>("Cat"));
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Cat"));
    EXPECT_TRUE(_log.HasPart("cached record unreadable; key=Cat"));
}

}  // namespace

namespace {

TEST_F(StorageHelperTest, AHostTextThatIsNoRecordOfAKeyBeingReadKeepsTheLocalRecord) {
    SampleStoData local;
    local.Zeta = 8;
    ASSERT_TRUE(StorageHelper::Save("Cat", local));
    // From here on the helper knows which type reads Cat, and can judge a host text for it on
    // arrival. Gold has no such owner yet.
    ASSERT_TRUE(StorageHelper::Load<SampleStoData>("Cat"));  // an owner reads the key
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", "not a readable record"},
        {"null", "null"},
        {" { } ", "an empty record"},
        {"", "empty"},
        {R"({"Zeta":"eight"})", "not a readable record"},
        {R"({"Alpha":-1e999})", "not a readable record"},  // refused by its field check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        _log.sink().Clear();
        // Lists of pairs that start with a string become a JSON object, and dump() escapes the
        // record texts, so even "garbage" travels as a valid string. The set itself is well formed
        // and only the one key is refused.
        const std::string set = nlohmann::json{{"Cat", c.text}, {"Gold", R"({"Zeta":11})"}}.dump();
        ASSERT_TRUE(StorageHelper::UpdateServerStorageData(set));
        // There is no restart between rounds, so each refusal must leave Zeta 8 in the cache for
        // the next.
        EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Cat")->Zeta, 8);
        EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Gold")->Zeta, 11)
            << "the rest is taken";
        EXPECT_TRUE(_log.HasPart(std::string("key refused, local record kept; key=Cat; reason=") +
                                 c.reason));
        EXPECT_EQ(nlohmann::json::parse(ReadFile(File("user1", "Cat")))["Zeta"], 8);
    }
}

TEST_F(StorageHelperTest, AHostSaveSetHeldDuringStartUpIsJudgedOnceTheRecordsHaveLoaded) {
    WriteFile(File("user1", "Cat"), R"({"Zeta":8})");
    StorageHelper::HoldServerData();
    int announced = 0;
    auto subscription = Nimbra::ScopedSubscription::Make<StorageHelper::DownloadStorageEvent>(
        Nimbra::EventHandler::Keyed(this, 1, [&](const Nimbra::EventBase&) { ++announced; }));
    EXPECT_FALSE(StorageHelper::UpdateServerStorageData(R"({"Cat":"{\"Zeta\":1}"})"));
    // Replaces the set held before. Had the first been applied, Cat would read 1; this one offers
    // only an empty record for it. False here means "not taken yet", since the set is still kept.
    EXPECT_FALSE(StorageHelper::UpdateServerStorageData(R"({"Cat":"{}","Gold":"{\"Zeta\":11}"})"));
    EXPECT_EQ(announced, 0);
    // The owner loads its own record, not the host's.
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 8);
    // The held set is judged only now, after the Load has shown that Cat has a record of its own.
    // Two sets were handed in, but listeners hear of one.
    StorageHelper::AcceptServerData();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Gold")->Zeta, 11) << "the latest set";
    // Load doesn't cache what it reads from a file, so a refused key has no cached text at all,
    // unlike in the test before, where a Save had put it there.
    EXPECT_FALSE(StorageHelper::CachedText("Cat")) << "refused; the file stays the record";
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Cat")->Zeta, 8);
    EXPECT_TRUE(StorageHelper::UpdateServerStorageData(R"({"Gold":"{\"Zeta\":12}"})"))
        << "no longer held";
}

}  // namespace

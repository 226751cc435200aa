// Feeds arbitrary texts to every reply handler of the host bridge, to the
// queue that delivers them and to the host's save-set download, with
// callbacks waiting as in a running game, and delivers save sets at any point
// of a start-up (held until the records have loaded). Any crash, hang or
// sanitizer report is a fault: replies come from outside and must only ever
// be logged and ignored. A save set must never leave the local record
// unreadable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "host/ClientDataManager.h"
#include "host/KivSdkMgr.h"
#include "host/RedStoData.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"

namespace {

using Nimbra::KivSdkMgr;

// A connected host that drops every request.
class NullHost : public Nimbra::HostChannel {
public:
    void Invoke(int32_t, const std::string&) override {}
};

constexpr std::array<std::string_view, 11> kHandlers = {
    "OnOpenMissionRp",   "OnOpenLevelupRp", "OnOpenEraseRp",  "OnOpenFloatBox",
    "OnOpenSetting",     "OnOpenBubbleRp",  "OnOpenRank",     "OnOpenVideoAd",
    "OnRequestUserInfo", "OnSaveUserData",  "OnLoadUserData",
};

std::shared_ptr<NullHost>& Host() {
    static auto s_host = std::make_shared<NullHost>();
    return s_host;
}

void PrepareState() {
    KivSdkMgr::ResetForTests();
    Nimbra::StorageHelper::ResetForTests();
    Nimbra::UserManager::ResetForTests();
    KivSdkMgr::SetHostChannel(Host());
    KivSdkMgr::ConnectStorage();
    // The hooks do what little they can without a game around them; quitting must not exit.
    KivSdkMgr::SetHooks({.setMusicOn = [](bool) {}, .setSoundOn = [](bool) {}, .quit = [] {}});
    // Waiting requests whose completions change the counters, as the game's do.
    auto& red = Nimbra::ClientDataManager::Instance();
    KivSdkMgr::OpenMissionRp([&red] { red.DecMissionRpNum(); });
    KivSdkMgr::OpenLevelupRp([] { KivSdkMgr::OpenLevelupRp(nullptr); });
    KivSdkMgr::OpenEraseRp([&red] { red.DecMissionRpNum(); });
    KivSdkMgr::OpenFloatBox([&red] { red.IncSkyRpNum(); });
}

// A start-up with a player's record on disk, the host's save set arriving
// as reply at step `at` of it: before the hold, while held, while the record
// loads, after the records have loaded. Afterwards the record on disk must
// still read.
void StartUpWithASaveSet(std::size_t at, std::string_view set) {
    using Nimbra::StorageHelper;
    auto deliver = [&](std::size_t step) {
        if (step != at) return;
        // The set's own text stands in for the reply's "msg" member.
        std::string text = R"({"type":20005,"msg":)";
        text.append(set).append("}");
        KivSdkMgr::Replies().Post({"KivSdkMgr", "OnLoadUserData", std::move(text)});
        KivSdkMgr::DrainReplies();
    };
    Nimbra::ClientDataManager::ResetInstanceForTests();
    Nimbra::ClientDataManager::Instance().IncMissionRpNum();  // the player's own record
    Nimbra::StorageHelper::ResetForTests();
    KivSdkMgr::ConnectStorage();
    deliver(0);
    StorageHelper::HoldServerData();
    deliver(1);
    Nimbra::ClientDataManager::ResetInstanceForTests();
    Nimbra::ClientDataManager::Instance();  // loads the record
    deliver(2);
    StorageHelper::AcceptServerData();
    deliver(3);
    Nimbra::ClientDataManager::Instance().IncSkyRpNum();  // saves
    deliver(4);
    Nimbra::ClientDataManager::ResetInstanceForTests();
    StorageHelper::ResetForTests();
    if (!StorageHelper::Load<Nimbra::RedStoData>("RedSto")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    std::string dir = (std::filesystem::temp_directory_path() / "nimbra-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    Nimbra::StorageManager::SetPersistentDataPath(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Nimbra::StorageManager::PersistentDataPath(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    PrepareState();
    const uint8_t selector = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t mode = selector % (kHandlers.size() + 3);
    if (mode == kHandlers.size() + 2) {
        if (text.empty()) return 0;
        StartUpWithASaveSet(static_cast<std::size_t>(text[0]) % 5, text.substr(1));
        return 0;
    }
    if (mode < kHandlers.size()) {
        // Through the queue, exactly as a host's reply arrives.
        KivSdkMgr::Replies().Post({"KivSdkMgr", std::string(kHandlers[mode]), std::string(text)});
    } else if (mode == kHandlers.size()) {
        // Announces the download, on which the counters adopt their record.
        Nimbra::StorageHelper::UpdateServerStorageData(std::string(text));
    } else {
        // "object\nmethod\ntext": any target, any method name.
        const size_t a = text.find('\n');
        const size_t b = a == std::string_view::npos ? a : text.find('\n', a + 1);
        if (b == std::string_view::npos) return 0;
        KivSdkMgr::Replies().Post({std::string(text.substr(0, a)),
                                   std::string(text.substr(a + 1, b - a - 1)),
                                   std::string(text.substr(b + 1))});
    }
    KivSdkMgr::DrainReplies();
    return 0;
}

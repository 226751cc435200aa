// Feeds arbitrary texts to every save record's reader, the way they arrive:
// as the key's file, as its backup behind a damaged file, and inside a host
// save set. Any crash, hang or sanitizer report is a fault. A record that
// reads must also survive being saved and read again unchanged: the field
// checks must leave nothing that a second check would change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "economy/CatStoData.h"
#include "economy/FishStoData.h"
#include "engine/platform/Log.h"
#include "host/RedStoData.h"
#include "settings/SettingStoData.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/UserManager.h"
#include "time/TimerStorageData.h"

namespace {

using Nimbra::StorageHelper;
using Nimbra::StorageManager;

std::filesystem::path UserFolder() {
    return StorageManager::PersistentDataPath() / "Save" / "user1";
}

void WriteRaw(const std::string& name, std::string_view text) {
    std::ofstream(UserFolder() / name, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <class T>
std::string Dump(const T& record) {
    nlohmann::ordered_json json = record;
    return json.dump();
}

// The record read through `mode`; when one reads, its saved form reads back equal.
template <class T>
void Exercise(const std::string& key, int mode, std::string_view text) {
    std::optional<T> read;
    switch (mode) {
        case 0:  // the key's own file
            WriteRaw(key, text);
            read = StorageHelper::Load<T>(key);
            break;
        case 1:  // a damaged file with this text as its backup
            WriteRaw(key, "{torn");
            WriteRaw(key + ".bak", text);
            read = StorageHelper::Load<T>(key);
            break;
        default:  // a record inside the host's save set
            if (!StorageHelper::UpdateServerStorageData(
                    nlohmann::json{{key, std::string(text)}}.dump(
                        -1, ' ', false, nlohmann::json::error_handler_t::replace)))
                return;
            read = StorageHelper::GetCacheData<T>(key);
            break;
    }
    if (!read) return;
    const std::string once = Dump(*read);
    StorageHelper::Save(key, *read);
    StorageHelper::ResetForTests();
    auto again = StorageHelper::Load<T>(key);
    if (!again || Dump(*again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    // Memory-backed when the system has it: every input writes files.
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string dir = (base / "nimbra-save-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    StorageManager::SetPersistentDataPath(dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(StorageManager::PersistentDataPath(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StorageHelper::ResetForTests();
    Nimbra::UserManager::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(UserFolder(), ignored);
    std::filesystem::create_directories(UserFolder(), ignored);

    const uint8_t selector = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int mode = (selector >> 4) % 3;
    switch (selector % 5) {
        case 0:
            Exercise<Nimbra::CatStoData>("Cat", mode, text);
            break;
        case 1:
            Exercise<Nimbra::FishStoData>("Gold", mode, text);
            break;
        case 2:
            Exercise<Nimbra::TimerStorageData>("TimerStorageData", mode, text);
            break;
        case 3:
            Exercise<Nimbra::RedStoData>("RedSto", mode, text);
            break;
        default:
            Exercise<Nimbra::SettingStoData>("Setting", mode, text);
            break;
    }
    return 0;
}

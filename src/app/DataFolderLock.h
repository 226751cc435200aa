#pragma once
// Claims the persistent data folder for this process at start-up: one game
// per data folder, so two runs never write the same saves. Also checks that
// saves can be written there and clears temporary files a killed run left.
// main() takes it before the game starts and holds it until exit; the lock
// goes with the process, however it ends.

#include <filesystem>
#include <string>

namespace Nimbra::App {

class DataFolderLock {
public:
    enum class Result {
        Taken,       // this process owns the folder
        InUse,       // another running game holds it
        Unwritable,  // it cannot be created or written
    };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock on `folder` (the save root, StorageManager's persistent
    // data path). On anything but Taken, `message` says what went wrong for
    // the player or the tester, in one line.
    Result Take(const std::filesystem::path& folder, std::string& message);

private:
    int _fd = -1;
};

}  // namespace Nimbra::App

#pragma once
// A fresh directory under the system's temp folder, removed with the object.

#include <filesystem>
#include <string>

namespace NimbraTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

}  // namespace NimbraTest

/*
 * Claims a new directory under a random name and deletes the whole tree on destruction.
 */
#include "support/TempDir.h"

#include <random>
#include <system_error>

namespace NimbraTest {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("nimbra-test-" + std::to_string(rd()));
        std::error_code ec;
        // False for a name that already exists, so a clash draws another number.
        if (std::filesystem::create_directory(candidate, ec)) {
            _path = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace NimbraTest

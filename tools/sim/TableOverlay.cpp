/*
 * Locates a folder of tables and builds a temporary store that mirrors the assets through symbolic
 * links, with only TableDatas pointing elsewhere. Make sets _root as soon as the folder exists, so
 * the destructor also clears a store left half linked. Until then root() is empty.
 */
#include "TableOverlay.h"

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

namespace Nimbra::Sim {

namespace fs = std::filesystem;

namespace {

// A folder that cannot be opened gives an empty iteration, so it counts as having no tables.
bool HasTables(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Table") && name.ends_with(".json")) return true;
    }
    return false;
}

}  // namespace

fs::path TableFolder(const fs::path& dir) {
    if (HasTables(dir)) return dir;
    if (HasTables(dir / "TableDatas")) return dir / "TableDatas";
    return {};
}

TableOverlay::~TableOverlay() {
    std::error_code ec;
    if (!_root.empty()) fs::remove_all(_root, ec);  // the links only, never their targets
}

bool TableOverlay::Make(const fs::path& assets, const fs::path& tables, std::string& error) {
    std::error_code ec;
    // The links need absolute targets, because a relative one would be resolved from the temporary
    // folder.
    const fs::path store = fs::canonical(assets, ec);
    if (ec) {
        error = fmt::format("assets folder {}: {}", assets.string(), ec.message());
        return false;
    }
    const fs::path data = fs::canonical(tables, ec);
    if (ec) {
        error = fmt::format("tables folder {}: {}", tables.string(), ec.message());
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "nimbra-sim-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters, so it needs a writable, terminated
    // buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = "cannot make a temporary folder for the tables";
        return false;
    }
    _root = buffer.data();
    for (const auto& entry : fs::directory_iterator(store, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "TableDatas") continue;
        fs::create_directory_symlink(entry.path(), _root / name, ec);
        if (ec) fs::create_symlink(entry.path(), _root / name, ec);
        if (ec) break;
    }
    // `ec` still holds a failure that ended the loop, so this link is made only if the others
    // worked.
    if (!ec) fs::create_directory_symlink(data, _root / "TableDatas", ec);
    if (ec) {
        error = fmt::format("cannot link the store for the tables: {}", ec.message());
        return false;
    }
    return true;
}

}  // namespace Nimbra::Sim

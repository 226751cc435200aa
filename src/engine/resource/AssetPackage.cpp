/*
 * Opens a folder described by package.json and turns asset names into files inside it. Open builds
 * the index and drops entries that would leave the folder; FileOf then consults that index first
 * and the name plus an extension second, and the header's load templates go through it. Download
 * queues an operation that copies a package over successive Advance calls and hands the finished
 * copy back to Open, so a copy passes the same checks as any other package.
 */
#include "engine/resource/AssetPackage.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Engine {

namespace fs = std::filesystem;

std::unique_ptr<AssetPackage> AssetPackage::Open(const fs::path& location) {
    fs::path dir = location;
    std::error_code ec;
    // The index file itself may be given instead of its folder: "/p/cat/package.json" becomes
    // "/p/cat".
    if (fs::is_regular_file(dir, ec) && dir.filename() == "package.json") dir = dir.parent_path();
    fs::path indexFile = dir / "package.json";
    std::ifstream in(indexFile);
    if (!in) {
        Log::Write(LogLevel::Error,
                   fmt::format("AssetPackage.Open failed; location={}; reason=no package.json",
                               location.string()));
        return nullptr;
    }
    // Exceptions are off, so malformed text comes back as a discarded value and takes the error
    // branch below.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        Log::Write(LogLevel::Error,
                   fmt::format("AssetPackage.Open failed; location={}; reason=package.json is not "
                               "a JSON object",
                               location.string()));
        return nullptr;
    }
    auto pkg = std::unique_ptr<AssetPackage>(new AssetPackage());
    pkg->_location = dir;
    pkg->_name = index.value("name", dir.filename().string());
    if (index.contains("assets") && index.at("assets").is_object()) {
        for (const auto& [name, file] : index.at("assets").items()) {
            // A dropped entry is not in the index, so its name can still be found by extension in
            // FileOf.
            if (!file.is_string()) continue;
            std::string rel = file.get<std::string>();
            fs::path relPath(rel);
            // Tested per path component: "a..b.png" passes, while "x/../b.png" is refused even
            // though it would end up inside.
            bool escapes =
                relPath.is_absolute() || std::any_of(relPath.begin(), relPath.end(),
                                                     [](const fs::path& p) { return p == ".."; });
            if (escapes) {
                Log::Write(LogLevel::Warning,
                           fmt::format("AssetPackage.Open: entry leaves the package and is "
                                       "skipped; package={}; asset={}",
                                       pkg->_name, name));
                continue;
            }
            pkg->_index[name] = rel;
        }
    }
    return pkg;
}

// An indexed name counts without a look at the disk; other names need a file with one of these
// extensions.
bool AssetPackage::Contains(std::string_view assetName) const {
    return _open && (_index.contains(assetName) ||
                     !FileOf(assetName, {".txt", ".json", ".png", ".wav", ".ogg"}).empty());
}

// Sorted by name, from the index alone; files that can only be found by extension are not listed.
std::vector<std::string> AssetPackage::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [k, v] : _index) names.push_back(k);
    return names;
}

fs::path AssetPackage::FileOf(std::string_view assetName,
                              std::initializer_list<const char*> extensions) const {
    std::error_code ec;
    // An index entry is final: the extensions are ignored, and a missing file gives an empty path
    // with no second lookup. Its path was already checked in Open.
    if (auto it = _index.find(assetName); it != _index.end()) {
        fs::path f = _location / it->second;
        return fs::exists(f, ec) ? f : fs::path{};
    }
    // This name comes straight from the caller, so it needs the check that Open applied to the
    // index.
    fs::path rel{std::string(assetName)};
    if (rel.is_absolute() ||
        std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
        return {};
    for (const char* ext : extensions) {
        fs::path f = _location / (std::string(assetName) + ext);
        // An empty extension asks for a folder, which is how a folder atlas is found.
        if (*ext == '\0' ? fs::is_directory(f, ec) : fs::is_regular_file(f, ec)) return f;
    }
    return {};
}

void AssetPackage::LogFailure(std::string_view assetName, const std::string& error) const {
    Log::Write(LogLevel::Error, fmt::format("AssetPackage.Load failed; package={}; asset={}; "
                                            "reason={}",
                                            _name, assetName, error));
}

std::shared_ptr<AssetPackage::DownloadOperation> AssetPackage::Download(const fs::path& source,
                                                                        const fs::path& cacheDir) {
    fs::path src = source;
    if (src.filename() == "package.json") src = src.parent_path();
    auto op = std::make_shared<DownloadOperation>(src, cacheDir / src.filename());
    AddResourceRequest(op);
    return op;
}

AssetPackage::DownloadOperation::DownloadOperation(fs::path source, fs::path destination)
    : _source(std::move(source)), _destination(std::move(destination)) {}

// The listing call goes on to copy the first file, and the call after the last copy opens the
// result. With three files, calls 1 to 3 copy and call 4 opens.
void AssetPackage::DownloadOperation::Advance() {
    std::error_code ec;
    if (!_listed) {
        _listed = true;
        if (!fs::is_regular_file(_source / "package.json", ec))
            return Fail("no package at " + _source.string());
        for (auto it = fs::recursive_directory_iterator(_source, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) _files.push_back(fs::relative(it->path(), _source, ec));
        if (ec) return Fail("cannot list " + _source.string());
        // Directory order is unspecified; sorting makes the copy order repeatable.
        std::sort(_files.begin(), _files.end());
    }
    if (_next < _files.size()) {
        const fs::path& rel = _files[_next++];
        fs::create_directories((_destination / rel).parent_path(), ec);
        // Overwriting lets a repeated download succeed. This call also resets ec, so a folder that
        // could not be created shows up as a copy error.
        fs::copy_file(_source / rel, _destination / rel, fs::copy_options::overwrite_existing, ec);
        if (ec) return Fail(fmt::format("cannot copy {}: {}", rel.string(), ec.message()));
        // The extra one stands for the opening step: three files give 0.25, 0.5 and 0.75.
        SetProgress(static_cast<float>(_next) / static_cast<float>(_files.size() + 1));
        return;
    }
    _package = AssetPackage::Open(_destination);
    if (!_package) return Fail("the copy could not be opened");
    Finish();
}

}  // namespace Engine

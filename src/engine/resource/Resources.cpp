/*
 * Maps resource paths to files under one root, reads them into immutable assets and keeps the
 * results in a cache. A load checks the path, tries the kind's extensions through Resolve, then
 * passes the file to that kind's ResourceLoader; the loaders know nothing of the root or the
 * cache, which lets asset packages use them too. Loaders report failure by returning null and
 * filling `error`, and the Load templates in the header log it. Root and cache live in a single
 * Store reached through S(), with no locking.
 */
#include "engine/resource/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <typeindex>

#include <fmt/format.h>

#include "engine/math/JsonMath.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// State shared by all the static Resources methods. The type is part of the cache key, so one path
// loaded as text and as JSON makes two entries. Values are held as const void, and the key's type
// is what makes the cast back in Load valid.
struct Store {
    fs::path root;
    bool rootSet = false;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>>
        cache;
};

Store& S() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Store s_store;
    return s_store;
}

bool ReadFile(const fs::path& file, std::string& out, std::string& error) {
    // Binary mode keeps the bytes exactly as stored, which images and sound need.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::ostringstream ss;
    // An empty file sets only the failure flag of ss; the result is an empty string and still a
    // success.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string StemOf(const fs::path& file) {
    return file.stem().string();
}

// Width and height from a PNG header; false when it is not a PNG.
bool PngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: signature 8, chunk length 4, chunk type 4, width 4,
    // height 4. A shorter file fails the read.
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(kSig, kSig + 8, b)) return false;
    // PNG stores numbers high byte first: 00 00 01 40 is 320.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    // A size with its top bit set turns negative in an int and is refused here along with zero.
    return w > 0 && h > 0;
}

// Low byte first. The caller must make sure that four bytes exist from `at`. The last byte is
// widened to unsigned so that its shift cannot reach a sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
           (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Walks the RIFF chunks until "data"; 0 means the length is unknown.
double WavLength(const std::vector<std::uint8_t>& d) {
    if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF") return 0;
    std::uint32_t byteRate = 0;
    // Chunks start after the 12-byte file header, and each opens with a 4-byte id and a 4-byte
    // size.
    for (std::size_t at = 12; at + 8 <= d.size();) {
        std::string id(d.begin() + at, d.begin() + at + 4);
        std::uint32_t size = Le32(d, at + 4);
        if (id == "fmt " && at + 16 <= d.size()) byteRate = Le32(d, at + 16);
        // 176400 bytes at 88200 bytes per second last 2 seconds. The rate must have been met in an
        // earlier chunk, otherwise the length is 0.
        if (id == "data") return byteRate ? static_cast<double>(size) / byteRate : 0;
        // RIFF pads odd chunks to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Reads just the header and covers the whole image. The result is not const yet, so callers can
// still apply settings before sharing it.
std::shared_ptr<Sprite> SpriteFromImage(const fs::path& file, std::string name,
                                        std::string& error) {
    auto s = std::make_shared<Sprite>();
    if (!PngSize(file, s->textureWidth, s->textureHeight)) {
        error = "not a PNG image: " + file.string();
        return nullptr;
    }
    s->name = std::move(name);
    s->file = file.string();
    s->rect = {0, 0, static_cast<float>(s->textureWidth), static_cast<float>(s->textureHeight)};
    return s;
}

// Optional settings beside a sprite or in an atlas entry: rect, pivot, pixelsPerUnit, border.
void ApplySpriteSettings(Sprite& s, const nlohmann::json& j) {
    // An atlas entry may be a bare file name; it carries no settings and the sprite keeps its
    // defaults.
    if (!j.is_object()) return;
    // A value of the wrong JSON type throws here; the loaders that call this catch it and discard
    // the half-set sprite.
    if (j.contains("rect")) s.rect = j.at("rect").get<Rect>();
    if (j.contains("pivot")) s.pivot = j.at("pivot").get<Vector2>();
    if (j.contains("pixelsPerUnit")) s.pixelsPerUnit = j.at("pixelsPerUnit").get<float>();
    // A short array leaves the remaining sides at 0, and values past the fourth are ignored: [8,
    // 4] sets left 8 and bottom 4.
    if (j.contains("border") && j.at("border").is_array())
        for (std::size_t i = 0; i < 4 && i < j.at("border").size(); ++i)
            s.border[i] = j.at("border")[i].get<float>();
}

}  // namespace

std::string Template::name() const {
    std::size_t slash = _path.find_last_of('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Linear search; with duplicate names the first one wins.
    for (const auto& s : sprites)
        if (s->name == spriteName) return s;
    return nullptr;
}

// --- loaders ---

std::shared_ptr<const TextAsset> ResourceLoader<TextAsset>::FromFile(const fs::path& file,
                                                                     std::string& error) {
    auto t = std::make_shared<TextAsset>();
    t->name = StemOf(file);
    if (!ReadFile(file, t->text, error)) return nullptr;
    return t;
}

std::shared_ptr<const JsonAsset> ResourceLoader<JsonAsset>::FromFile(const fs::path& file,
                                                                     std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return nullptr;
    auto j = std::make_shared<JsonAsset>();
    j->name = StemOf(file);
    j->json = nlohmann::json::parse(text, nullptr, false);
    // Any valid JSON value is accepted here, arrays and numbers included; loaders that need an
    // object check for it themselves.
    if (j->json.is_discarded()) {
        error = "not valid JSON: " + file.string();
        return nullptr;
    }
    return j;
}

std::shared_ptr<const Template> ResourceLoader<Template>::FromFile(const fs::path& file,
                                                                   std::string& error) {
    auto j = ResourceLoader<JsonAsset>::FromFile(file, error);
    if (!j) return nullptr;
    if (!j->json.is_object()) {
        error = "a template must be a JSON object: " + file.string();
        return nullptr;
    }
    // The parsed asset is const, so its tree is copied. The template's path is just the file's
    // stem here, while FromFileAs keeps the full resource path.
    return std::make_shared<const Template>(StemOf(file), j->json);
}

std::shared_ptr<const Template> ResourceLoader<Template>::FromFileAs(const fs::path& file,
                                                                     std::string resourcePath,
                                                                     std::string& error) {
    std::string text;
    if (!ReadFile(file, text, error)) return nullptr;
    // Parsed into a local value so that the tree can be moved into the template rather than
    // copied.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "a template must be a JSON object: " + file.string();
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(resourcePath), std::move(j));
}

std::shared_ptr<const Sprite> ResourceLoader<Sprite>::FromFile(const fs::path& file,
                                                               std::string& error) {
    auto s = SpriteFromImage(file, StemOf(file), error);
    if (!s) return nullptr;
    fs::path side = file;
    // "cat.png" looks for "cat.sprite.json".
    side.replace_extension(".sprite.json");
    if (fs::exists(side)) {
        auto j = ResourceLoader<JsonAsset>::FromFile(side, error);
        // An absent settings file leaves the defaults, but a broken one fails the whole sprite.
        if (!j) return nullptr;
        try {
            ApplySpriteSettings(*s, j->json);
        } catch (const nlohmann::json::exception& e) {
            error = fmt::format("bad sprite settings in {}: {}", side.string(), e.what());
            return nullptr;
        }
    }
    return s;
}

// Accepts a folder of images, a sheet cut into cells, or an index of named files, tested in that
// order. One unusable image fails the whole atlas, so a returned atlas is never partial.
std::shared_ptr<const SpriteAtlas> ResourceLoader<SpriteAtlas>::FromFile(const fs::path& file,
                                                                         std::string& error) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = StemOf(file);
    if (fs::is_directory(file)) {
        std::vector<fs::path> pngs;
        for (const auto& e : fs::directory_iterator(file))
            if (e.path().extension() == ".png") pngs.push_back(e.path());
        // Gives the sprites a stable order. It compares text, so "10.png" comes before "2.png".
        std::sort(pngs.begin(), pngs.end());
        for (const auto& p : pngs) {
            auto s = SpriteFromImage(p, StemOf(p), error);
            if (!s) return nullptr;
            atlas->sprites.push_back(std::move(s));
        }
        return atlas;
    }
    auto index = ResourceLoader<JsonAsset>::FromFile(file, error);
    if (!index) return nullptr;
    const nlohmann::json& j = index->json;
    fs::path dir = file.parent_path();
    try {
        // "cell" takes precedence: an index that also has "sprites" is still read as a sheet.
        if (j.contains("cell")) {
            fs::path sheet = file;
            sheet.replace_extension(".png");
            Vector2 cell = j.at("cell").get<Vector2>();
            int count = j.value("count", 0);
            auto base = SpriteFromImage(sheet, "", error);
            if (!base) return nullptr;
            // At least 1, because it divides below: a cell wider than the sheet would otherwise
            // give 0. A leftover strip narrower than a cell is not counted, so 250 pixels with
            // 64-pixel cells make 3 per row.
            int perRow =
                cell.x > 0 ? std::max(1, static_cast<int>(base->textureWidth / cell.x)) : 1;
            for (int i = 0; i < count; ++i) {
                // Copying the base reads the sheet's header once; the cells differ only in name
                // and rect.
                auto s = std::make_shared<Sprite>(*base);
                s->name = std::to_string(i);
                // With 4 per row and 64x32 cells, sprite 5 is column 1, row 1: its rect starts at
                // (64, 32).
                s->rect = {(i % perRow) * cell.x, (i / perRow) * cell.y, cell.x, cell.y};
                atlas->sprites.push_back(std::move(s));
            }
            return atlas;
        }
        if (!j.contains("sprites") || !j.at("sprites").is_object()) {
            error = "an atlas index needs \"sprites\" or \"cell\": " + file.string();
            return nullptr;
        }
        // The JSON library keeps object keys sorted, so sprites come in name order, not in the
        // order written in the file.
        for (const auto& [name, entry] : j.at("sprites").items()) {
            // An entry that is neither a string nor an object makes value() throw, which ends in
            // the handler below.
            std::string rel =
                entry.is_string() ? entry.get<std::string>() : entry.value("file", "");
            auto s = SpriteFromImage(dir / rel, name, error);
            if (!s) return nullptr;
            ApplySpriteSettings(*s, entry);
            atlas->sprites.push_back(std::move(s));
        }
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("bad atlas index {}: {}", file.string(), e.what());
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<const AudioClip> ResourceLoader<AudioClip>::FromFile(const fs::path& file,
                                                                     std::string& error) {
    std::string bytes;
    if (!ReadFile(file, bytes, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = StemOf(file);
    clip->file = file.string();
    clip->data.assign(bytes.begin(), bytes.end());
    // Other formats keep a length of 0.
    if (file.extension() == ".wav") clip->lengthSeconds = WavLength(clip->data);
    return clip;
}

// --- the store ---

void Resources::SetRoot(fs::path root) {
    S().root = std::move(root);
    S().rootSet = true;
    // Cache keys do not include the root, so entries from the old one would otherwise answer for
    // the new.
    UnloadAll();
}

fs::path Resources::DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the /proc link the folder is taken relative to the working directory.
    if (ec) return "assets";
    return exe.parent_path() / "assets";
}

const fs::path& Resources::Root() {
    // The default is worked out on first use, unless SetRoot came first. The returned reference is
    // to the stored path, so a later SetRoot changes what it shows.
    if (!S().rootSet) {
        S().root = DefaultRoot();
        S().rootSet = true;
    }
    return S().root;
}

bool Resources::CheckPath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    fs::path p{std::string(path)};
    // The leading character is tested as well, since a path starting with a backslash is not
    // absolute on POSIX.
    if (p.is_absolute() || path.front() == '/' || path.front() == '\\') {
        error = "absolute paths are refused";
        return false;
    }
    for (const auto& part : p)
        if (part == "..") {
            error = "paths may not leave the store (\"..\")";
            return false;
        }
    return true;
}

fs::path Resources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) {
    std::string error;
    // Checked here too because Resolve is public and can be called without going through a load.
    // The reason is dropped; callers see just an empty path.
    if (!CheckPath(path, error)) return {};
    for (const char* ext : extensions) {
        // Appended to the text rather than set as the extension, so "map.v2" becomes "map.v2.json"
        // and keeps its dot. The first extension that matches wins.
        fs::path f = Root() / (std::string(path) + ext);
        std::error_code ec;
        if (*ext == '\0' ? fs::is_directory(f, ec) : fs::is_regular_file(f, ec)) return f;
    }
    return {};
}

std::shared_ptr<const void> Resources::Cached(const std::type_info& kind, std::string_view path) {
    auto& cache = S().cache;
    auto it = cache.find(std::make_pair(std::type_index(kind), std::string(path)));
    // Null can only mean a miss, because the load templates cache nothing for a failed load.
    return it == cache.end() ? nullptr : it->second;
}

void Resources::Cache(const std::type_info& kind, std::string_view path,
                      std::shared_ptr<const void> asset) {
    S().cache[std::make_pair(std::type_index(kind), std::string(path))] = std::move(asset);
}

void Resources::Unload(std::string_view path) {
    // Drops every kind stored under exactly this path. Sprites cached as "atlas/cat/body_1" stay
    // when "atlas/cat" is unloaded.
    std::erase_if(S().cache, [&](const auto& e) { return e.first.second == path; });
}

void Resources::UnloadAll() {
    S().cache.clear();
}

void Resources::LogFailure(const char* kind, std::string_view path, const std::string& error) {
    Log::Write(LogLevel::Error, fmt::format("Resources.Load failed; kind={}; path={}; reason={}",
                                            kind, path, error));
}

// Splits "atlas/cat/body_1" into atlas "atlas/cat" and sprite "body_1". Used when no image file
// matches the full path; the failure reason is not passed on, so the load reports "not found".
std::shared_ptr<const Sprite> LoadSpriteFromAtlasPath(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return nullptr;
    std::string error;
    fs::path file = Resources::Resolve(path.substr(0, slash), {".json", ""});
    if (file.empty()) return nullptr;
    // Reads the atlas afresh, bypassing the cache; Load then caches the sprite alone under its
    // full path. The sprite outlives this atlas through its own shared pointer.
    auto atlas = ResourceLoader<SpriteAtlas>::FromFile(file, error);
    return atlas ? atlas->GetSprite(path.substr(slash + 1)) : nullptr;
}

// Keeps Runtime out of the headers, whose templates need just this function to queue a request.
void AddResourceRequest(std::shared_ptr<AsyncOperation> op) {
    Runtime::Current().AddAsyncOperation(std::move(op));
}

}  // namespace Engine

/*
 * Parses a JSON file once at opening and serves its string members by name from memory, so later
 * lookups do not return to the file.
 */
#include "tables/AssetBundle.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/KLog.h"

namespace Nimbra {
namespace {

class JsonAssetBundle : public AssetBundle {
public:
    explicit JsonAssetBundle(std::unordered_map<std::string, std::string> assets)
        : _assets(std::move(assets)) {}

    std::optional<std::string> LoadText(const std::string& name) override {
        auto it = _assets.find(name);
        if (it == _assets.end()) return std::nullopt;
        return it->second;
    }
    // The flag changes nothing here: LoadText hands out copies, which outlive the cleared map.
    void Close(bool) override { _assets.clear(); }

private:
    std::unordered_map<std::string, std::string> _assets;
};

}  // namespace

std::shared_ptr<AssetBundle> OpenJsonAssetBundle(const std::string& location) {
    std::ifstream in(location, std::ios::binary);
    if (!in) return nullptr;
    // Exceptions are off, so malformed text yields a discarded value for the check below.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        KLog::E("AssetBundleManager", "OpenAssetBundle; not a package; location=" + location);
        return nullptr;
    }
    std::unordered_map<std::string, std::string> assets;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Other values are skipped silently: {"a":"x","b":3} gives only "a".
        if (it->is_string()) assets.emplace(it.key(), it->get<std::string>());
    }
    return std::make_shared<JsonAssetBundle>(std::move(assets));
}

}  // namespace Nimbra

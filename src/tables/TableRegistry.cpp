/*
 * Fetches a table's text from the built-in store or an asset package and records data errors; the
 * templates in the header parse and cache what is fetched here.
 */
#include "tables/TableRegistry.h"

#include <fmt/format.h>

#include "core/KLog.h"
#include "tables/AssetBundleManager.h"

namespace Nimbra {

std::optional<std::string> TableRegistry::ReadBuiltin(const std::string& path) const {
    if (_source) return _source(path);
    // TextOf copies the text out of the asset, so the result doesn't depend on it after the
    // unload.
    auto text = TextOf(Engine::Resources::Load<Engine::TextAsset>(path));
    // The rows are all the game keeps; the store need not hold the text too.
    Engine::Resources::Unload(path);
    return text;
}

std::optional<std::string> TableRegistry::TextOf(
    const std::shared_ptr<const Engine::TextAsset>& asset) {
    if (!asset) return std::nullopt;
    return asset->text;
}

// An empty BundleName selects the built-in store; otherwise TableName is the asset's name inside
// the package.
std::optional<std::string> TableRegistry::FetchTextSync(const TableConfigObject& config) const {
    if (config.BundleName.empty()) return ReadBuiltin(config.Url + "/" + config.TableName);
    const std::string location = AssetBundleManager::PackageLocation(config.Url, config.BundleName);
    if (!AssetBundleManager::GetAssetBundle(location))
        AssetBundleManager::DownloadAssetBundleSync(location);
    // Looked up again because the download reports nothing here: a package that is still absent
    // means it failed.
    auto bundle = AssetBundleManager::GetAssetBundle(location);
    if (!bundle) {
        LogMissingPackage(config.TableName);
        return std::nullopt;
    }
    return TextOf(bundle->Load<Engine::TextAsset>(config.TableName));
}

void TableRegistry::LogNotRegistered(std::string_view typeName) {
    KLog::E(TAG, fmt::format("config not contained{}", typeName));
}

void TableRegistry::LogAlreadyAdded(std::string_view typeName) {
    KLog::D(TAG, fmt::format("table already added: {}", typeName));
}

void TableRegistry::LogMissingPackage(const std::string& tableName) {
    KLog::E(TAG, "request assetbundle  == null; tableName=" + tableName);
}

void TableRegistry::RecordParseError(TableDataError error) {
    KLog::E(TAG, "LoadTable; data error; " + error.ToString());
    _errors.push_back(std::move(error));
}

// For Ids 1, 2, 2, 3 this gets row 2 and id 2; rows 0 and 1 stay loaded, and the last row is
// dropped although its Id is unique.
void TableRegistry::RecordDuplicate(const std::string& table, int row, int id) {
    TableDataError error{table, row, id, "Id",
                         "duplicate Id; the rows before it stay loaded, the rest are dropped"};
    KLog::E(TAG, "CacheTable; duplicate Id; " + error.ToString());
    _errors.push_back(std::move(error));
}

}  // namespace Nimbra

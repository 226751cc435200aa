#include "tables/AssetBundleManager.h"

#include <filesystem>

namespace Nimbra {

AssetBundleManager::AssetBundleManager() : _opener(OpenJsonAssetBundle) {}

std::string AssetBundleManager::PackageLocation(const std::string& url,
                                                const std::string& bundleName) {
    const std::string& base = url.empty() ? Instance()._streamingAssetsPath : url;
    return (std::filesystem::path(base) / bundleName).string();
}

std::shared_ptr<AssetBundle> AssetBundleManager::GetAssetBundle(const std::string& url) {
    auto& cache = Instance()._cache;
    auto it = cache.find(url);
    return it == cache.end() ? nullptr : it->second.Bundle;
}

void AssetBundleManager::DownloadAssetBundleSync(const std::string& url) {
    auto& self = Instance();
    if (self._cache.count(url)) return;
    std::shared_ptr<AssetBundle> bundle = self._opener ? self._opener(url) : nullptr;
    self._cache.emplace(url, AssetBundleRef{std::move(bundle), url});
}

void AssetBundleManager::CacheDownloaded(const std::string& url,
                                         std::shared_ptr<AssetBundle> bundle) {
    Instance()._cache.insert_or_assign(url, AssetBundleRef{std::move(bundle), url});
}

void AssetBundleManager::Unload(const std::string& url, bool allObjects) {
    auto& cache = Instance()._cache;
    auto it = cache.find(url);
    if (it == cache.end()) return;
    if (it->second.Bundle) it->second.Bundle->Close(allObjects);
    it->second.Bundle.reset();
    cache.erase(it);
}

bool AssetBundleManager::IsCached(const std::string& url) {
    return Instance()._cache.count(url) != 0;
}

std::size_t AssetBundleManager::CachedCount() {
    return Instance()._cache.size();
}

void AssetBundleManager::SetOpener(AssetBundleOpener opener) {
    Instance()._opener = std::move(opener);
}

const AssetBundleOpener& AssetBundleManager::Opener() {
    return Instance()._opener;
}

void AssetBundleManager::SetStreamingAssetsPath(std::string path) {
    Instance()._streamingAssetsPath = std::move(path);
}

const std::string& AssetBundleManager::StreamingAssetsPath() {
    return Instance()._streamingAssetsPath;
}

}  // namespace Nimbra

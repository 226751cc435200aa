/*
 * Keeps opened packages in one map keyed by location text, filled at once or by a routine that
 * spans frames, and emptied by Unload. An entry with a null package records a failed attempt, so
 * GetAssetBundle can return null while IsCached is true. The routine checks the cache first, then
 * the set of running downloads, and only then starts its own.
 */
#include "tables/AssetBundleManager.h"

#include <system_error>

#include "engine/platform/Application.h"

namespace Nimbra {

AssetBundleManager::AssetBundleManager() {
    std::error_code ec;
    // When no temporary directory is found, this overload gives an empty path instead of throwing,
    // which leaves the relative folder "nimbra-packages".
    _downloadCacheDir = std::filesystem::temp_directory_path(ec) / "nimbra-packages";
}

// The separator is added only when missing: "ui" and "ui/" with "shop" both give "ui/shop", and an
// empty folder adds no leading slash.
std::string AssetBundleManager::BuiltinPath(const std::string& url, const std::string& name) {
    if (url.empty()) return name;
    if (url.back() == '/') return url + name;
    return url + "/" + name;
}

std::string AssetBundleManager::PackageLocation(const std::string& url,
                                                const std::string& bundleName) {
    const std::string base = url.empty() ? StreamingAssetsPath() : url;
    return (std::filesystem::path(base) / bundleName).string();
}

std::shared_ptr<Engine::AssetPackage> AssetBundleManager::GetAssetBundle(const std::string& url) {
    auto& cache = Instance()._cache;
    auto it = cache.find(url);
    return it == cache.end() ? nullptr : it->second.Bundle;
}

Engine::Routine AssetBundleManager::DownloadAssetBundle(std::string url) {
    return DownloadAssetBundle(std::move(url), nullptr, nullptr);
}

Engine::Routine AssetBundleManager::DownloadAssetBundle(std::string url,
                                                        std::function<void()> complete,
                                                        std::function<void(float)> progress) {
    if (IsCached(url)) {
        co_await Engine::NextFrame{};
        co_return;
    }
    // A second download of a location already on its way waits for the first
    // and ends like one of a cached location.
    if (Instance()._downloading.count(url)) {
        // The predicate captures only a pointer: g++ 12 destroys a co_await
        // operand's non-trivial captures twice.
        const std::string* location = &url;
        co_await Engine::Until{[location] { return !Instance()._downloading.count(*location); }};
        co_return;
    }
    // Marks the location as on its way for as long as this routine lives, also
    // when it is stopped before the end (so no waiter is left hanging).
    struct OnItsWay {
        std::string url;
        explicit OnItsWay(std::string u) : url(std::move(u)) {
            Instance()._downloading.insert(url);
        }
        ~OnItsWay() { Instance()._downloading.erase(url); }
        // A copied mark would erase the location as soon as one of the two died, while the
        // download could still be running.
        OnItsWay(const OnItsWay&) = delete;
        OnItsWay& operator=(const OnItsWay&) = delete;
    };
    auto op = Engine::AssetPackage::Download(url, Instance()._downloadCacheDir);
    {
        OnItsWay mark(url);
        while (!op->isDone()) {
            if (progress) progress(op->progress());
            co_await Engine::NextFrame{};
        }
    }
    // The mark is already gone here, but no co_await lies between its removal and the insertion
    // below, so a waiter on the same thread cannot run in the gap.
    std::shared_ptr<Engine::AssetPackage> package = std::move(op->package());
    Instance()._cache.insert_or_assign(url, AssetBundleRef{std::move(package), url});
    // Called after the insertion, so the callback can already find the entry in the cache.
    if (complete) complete();
}

void AssetBundleManager::DownloadAssetBundleSync(const std::string& url) {
    auto& cache = Instance()._cache;
    if (cache.count(url)) return;
    std::shared_ptr<Engine::AssetPackage> package = Engine::AssetPackage::Open(url);
    cache.emplace(url, AssetBundleRef{std::move(package), url});
}

void AssetBundleManager::Unload(const std::string& url, bool /*allObjects*/) {
    auto& cache = Instance()._cache;
    auto it = cache.find(url);
    if (it == cache.end()) return;
    // Other holders may share this package, so it is closed explicitly; dropping the cache's
    // pointer alone would leave it open for them.
    if (it->second.Bundle) it->second.Bundle->Close();
    it->second.Bundle.reset();
    cache.erase(it);
}

bool AssetBundleManager::IsCached(const std::string& url) {
    return Instance()._cache.count(url) != 0;
}

std::size_t AssetBundleManager::CachedCount() {
    return Instance()._cache.size();
}

void AssetBundleManager::SetStreamingAssetsPath(std::string path) {
    Instance()._streamingAssetsPath = std::move(path);
}

std::string AssetBundleManager::StreamingAssetsPath() {
    const std::string& set = Instance()._streamingAssetsPath;
    return set.empty() ? Engine::Application::streamingAssetsPath().string() : set;
}

void AssetBundleManager::SetDownloadCacheDir(std::filesystem::path dir) {
    Instance()._downloadCacheDir = std::move(dir);
}

}  // namespace Nimbra

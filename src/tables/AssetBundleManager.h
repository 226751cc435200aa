#pragma once
// Cache of opened asset packages by location, and the location rule shared by
// tables, panels and audio clips. The shipped game names no package, so this
// stays empty; it is the second source the location rule allows.
// Main thread only. Entries live from their first open (failed or not) to Unload.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "tables/AssetBundle.h"

namespace Nimbra {

class AssetBundleManager : public Singleton<AssetBundleManager> {
public:
    struct AssetBundleRef {
        std::shared_ptr<AssetBundle> Bundle;  // none when the open failed
        std::string Url;
    };

    // Location of a package: `url` joined with `bundleName`, or the
    // streaming-assets directory joined with it when `url` is empty.
    static std::string PackageLocation(const std::string& url, const std::string& bundleName);

    // The opened package cached under `url`, or nullptr.
    static std::shared_ptr<AssetBundle> GetAssetBundle(const std::string& url);
    // Opens and caches the package at `url` at once; nothing when already cached.
    // A failed open caches an entry without a package (no retry until Unload).
    static void DownloadAssetBundleSync(const std::string& url);
    // Closes and forgets the package cached under `url`.
    static void Unload(const std::string& url, bool allObjects);
    // True when `url` has an entry, with or without a package.
    static bool IsCached(const std::string& url);
    static std::size_t CachedCount();

    static void SetOpener(AssetBundleOpener opener);
    static void SetStreamingAssetsPath(std::string path);
    static const std::string& StreamingAssetsPath();

    // Caches the result of a finished download (used by the asynchronous path).
    static void CacheDownloaded(const std::string& url, std::shared_ptr<AssetBundle> bundle);
    static const AssetBundleOpener& Opener();

private:
    friend class Singleton<AssetBundleManager>;
    AssetBundleManager();

    std::map<std::string, AssetBundleRef> _cache;
    AssetBundleOpener _opener;
    std::string _streamingAssetsPath;
};

}  // namespace Nimbra

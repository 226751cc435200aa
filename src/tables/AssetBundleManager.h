#pragma once
// Cache of opened asset packages by location, and the location rule shared by
// tables, panels and audio clips. The shipped game names no package, so this
// stays empty; it is the second source the location rule allows.
// Main thread only. Entries live from their first open or download (failed or
// not) until Unload; a failed one is not retried before that.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/Singleton.h"
#include "engine/resource/AssetPackage.h"
#include "engine/resource/Resources.h"
#include "engine/routine/Routine.h"

namespace Nimbra {

class AssetBundleManager : public Singleton<AssetBundleManager> {
public:
    struct AssetBundleRef {
        std::shared_ptr<Engine::AssetPackage> Bundle;  // none when the open failed
        std::string Url;
    };

    // Location of a package: `url` joined with `bundleName`, or the
    // streaming-assets directory joined with it when `url` is empty (so a
    // package named without a folder opens from <assets>/StreamingAssets).
    static std::string PackageLocation(const std::string& url, const std::string& bundleName);

    // Resource path of `name` in the folder `url` of the built-in store.
    static std::string BuiltinPath(const std::string& url, const std::string& name);

    // Loads the asset `name` by the location rule, across frames: from the
    // built-in store at BuiltinPath(url, name) when `bundleName` is empty,
    // else from the package at PackageLocation(url, bundleName), downloaded
    // first when not cached. At its end `*out` holds the asset or null, and
    // `*noPackage` tells that the package could not be had (callers log their
    // own message). Both pointers must outlive the routine: pass locals of
    // the routine that awaits it.
    template <class T>
    static Engine::Routine LoadByLocation(std::string url, std::string bundleName, std::string name,
                                          std::shared_ptr<const T>* out, bool* noPackage);

    // The opened package cached under `url`, or nullptr. A holder that keeps
    // it past Unload holds a closed package whose loads fail.
    static std::shared_ptr<Engine::AssetPackage> GetAssetBundle(const std::string& url);

    // Routines (run them on a component, or co_await them from one): fetch the
    // package at `url` across frames and cache it. When `url` is cached already
    // they end after one frame without calling either callback. `progress`
    // receives 0..1 on each frame until done; `complete` is called once when done.
    // A second download of a location still on its way waits for the first to
    // end and calls neither callback.
    static Engine::Routine DownloadAssetBundle(std::string url);
    static Engine::Routine DownloadAssetBundle(std::string url, std::function<void()> complete,
                                               std::function<void(float)> progress);

    // Opens and caches the package at `url` at once; nothing when already cached.
    static void DownloadAssetBundleSync(const std::string& url);
    // Closes and forgets the package cached under `url`. The engine's packages
    // keep what was taken from them valid for its holders either way.
    static void Unload(const std::string& url, bool allObjects);

    static bool IsCached(const std::string& url);
    static std::size_t CachedCount();

    // The streaming-assets directory: the one set here, or (when none is
    // set, or after setting "") the application's, "StreamingAssets" inside
    // the resource store's root as it is at the time of the call.
    static void SetStreamingAssetsPath(std::string path);
    static std::string StreamingAssetsPath();
    // Where downloads are copied to (default: a folder under the temp dir).
    static void SetDownloadCacheDir(std::filesystem::path dir);

private:
    friend class Singleton<AssetBundleManager>;
    AssetBundleManager();

    std::map<std::string, AssetBundleRef> _cache;
    std::string _streamingAssetsPath;
    std::filesystem::path _downloadCacheDir;
    std::set<std::string> _downloading;  // locations whose download is on its way
};

template <class T>
Engine::Routine AssetBundleManager::LoadByLocation(std::string url, std::string bundleName,
                                                   std::string name, std::shared_ptr<const T>* out,
                                                   bool* noPackage) {
    *out = nullptr;
    *noPackage = false;
    std::shared_ptr<Engine::ResourceRequest<T>> request;
    if (bundleName.empty()) {
        request = Engine::Resources::LoadAsync<T>(BuiltinPath(url, name));
    } else {
        const std::string location = PackageLocation(url, bundleName);
        auto package = GetAssetBundle(location);
        if (!package) {
            co_await DownloadAssetBundle(location);
            package = GetAssetBundle(location);
        }
        if (!package) {
            *noPackage = true;
            co_return;
        }
        request = package->template LoadAsync<T>(name);
    }
    // Awaited as a named pointer: no temporary in the co_await operand.
    const std::shared_ptr<Engine::AsyncOperation> operation = request;
    co_await operation;
    *out = request->asset();
}

}  // namespace Nimbra

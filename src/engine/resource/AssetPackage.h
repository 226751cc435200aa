#pragma once
// Asset packages, the second source of resources: a folder holding
// "package.json" = {"name": "...", "assets": {"<asset name>": "<file>", ...}}
// with files relative to the folder. An asset not in the index is looked up
// as "<name>" plus the kind's extensions inside the folder.
//
//   auto pkg = AssetPackage::Open("/path/to/pkg");          // null (logged) on failure
//   auto dl  = AssetPackage::Download("/src/pkg", cacheDir);  // copies over frames, progress 0..1
//   auto txt = pkg->Load<TextAsset>("TableCat");
//   pkg->Close();                                            // loads fail afterwards
//
// Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/Resources.h"
#include "engine/runtime/AsyncOperation.h"

namespace Engine {

class AssetPackage {
public:
    static std::unique_ptr<AssetPackage> Open(const std::filesystem::path& location);
    // Copies the package at `source` into `cacheDir`/<folder name> one file a
    // frame (starting next frame), then opens the copy; package() is null when it failed.
    class DownloadOperation;
    static std::shared_ptr<DownloadOperation> Download(const std::filesystem::path& source,
                                                       const std::filesystem::path& cacheDir);

    const std::string& name() const { return _name; }
    const std::filesystem::path& location() const { return _location; }
    bool isOpen() const { return _open; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> AssetNames() const;

    // Null (logged) when absent, unreadable or closed.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view assetName) const;
    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view assetName) const;
    // Closes the package; what was loaded from it stays valid for its holders.
    void Close() { _open = false; }

private:
    std::filesystem::path FileOf(std::string_view assetName,
                                 std::initializer_list<const char*> extensions) const;
    template <class T>
    std::shared_ptr<const T> LoadFile(std::string_view assetName, std::string& error) const;
    void LogFailure(std::string_view assetName, const std::string& error) const;

    std::string _name;
    std::filesystem::path _location;
    std::map<std::string, std::string, std::less<>> _index;
    bool _open = true;
};

class AssetPackage::DownloadOperation : public AsyncOperation {
public:
    DownloadOperation(std::filesystem::path source, std::filesystem::path destination);
    void Advance() override;
    // The opened copy once done; null when the download failed.
    std::unique_ptr<AssetPackage>& package() { return _package; }

private:
    std::filesystem::path _source;
    std::filesystem::path _destination;
    std::vector<std::filesystem::path> _files;
    std::size_t _next = 0;
    bool _listed = false;
    std::unique_ptr<AssetPackage> _package;
};

template <class T>
std::shared_ptr<const T> AssetPackage::LoadFile(std::string_view assetName,
                                                std::string& error) const {
    if (!_open) {
        error = "the package is closed";
        return nullptr;
    }
    std::filesystem::path file;
    for (const char* ext : ResourceLoader<T>::kExtensions) {
        file = FileOf(assetName, {ext});
        if (!file.empty()) break;
    }
    if (file.empty()) {
        error = "not in the package";
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Template>)
        return ResourceLoader<T>::FromFileAs(file, std::string(assetName), error);
    else
        return ResourceLoader<T>::FromFile(file, error);
}

template <class T>
std::shared_ptr<const T> AssetPackage::Load(std::string_view assetName) const {
    std::string error;
    auto asset = LoadFile<T>(assetName, error);
    if (!asset) LogFailure(assetName, error);
    return asset;
}

template <class T>
std::shared_ptr<ResourceRequest<T>> AssetPackage::LoadAsync(std::string_view assetName) const {
    auto request = std::make_shared<ResourceRequest<T>>(
        [self = *this, n = std::string(assetName)](std::string& error) {
            // A copy of the package's index: the request may outlive the package.
            auto asset = self.template LoadFile<T>(n, error);
            if (!asset) self.LogFailure(n, error);
            return asset;
        });
    AddResourceRequest(request);
    return request;
}

}  // namespace Engine

#pragma once
// The built-in resource store: files under one root folder ("assets/" beside
// the binary by default, or --assets DIR), loaded by path without extension:
//
//   auto text = Resources::Load<TextAsset>("TableDatas/TableCat");   // .txt .json .bytes .csv
//   auto tpl  = Resources::Load<Template>("UIs/Common/LoginUI");      // .json
//   auto cat  = Resources::Load<SpriteAtlas>("atlas/cat");
//   auto req  = Resources::LoadAsync<AudioClip>("Audios/merge_1");    // done on a later frame
//
// Kinds: TextAsset, JsonAsset, Template, Sprite (.png; "atlas/cat/body_1"
// also finds sprite "body_1" of atlas "atlas/cat"), SpriteAtlas, AudioClip.
// A missing or unreadable resource gives null (async: a done request with an
// error) and logs why. Paths that leave the root (absolute, "..") are refused.
// Loaded resources are cached by kind and path until Unload. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resource/Assets.h"
#include "engine/runtime/AsyncOperation.h"

namespace Engine {

// Reads one kind from one file; shared by the store and asset packages.
template <class T>
struct ResourceLoader;

template <>
struct ResourceLoader<TextAsset> {
    static constexpr const char* kExtensions[] = {".txt", ".json", ".bytes", ".csv", ".xml", ".md"};
    static std::shared_ptr<const TextAsset> FromFile(const std::filesystem::path& file,
                                                     std::string& error);
};
template <>
struct ResourceLoader<JsonAsset> {
    static constexpr const char* kExtensions[] = {".json"};
    static std::shared_ptr<const JsonAsset> FromFile(const std::filesystem::path& file,
                                                     std::string& error);
};
template <>
struct ResourceLoader<Template> {
    static constexpr const char* kExtensions[] = {".json"};
    static std::shared_ptr<const Template> FromFile(const std::filesystem::path& file,
                                                    std::string& error);
    // The same, naming the template by its resource path.
    static std::shared_ptr<const Template> FromFileAs(const std::filesystem::path& file,
                                                      std::string resourcePath, std::string& error);
};
template <>
struct ResourceLoader<Sprite> {
    static constexpr const char* kExtensions[] = {".png"};
    static std::shared_ptr<const Sprite> FromFile(const std::filesystem::path& file,
                                                  std::string& error);
};
template <>
struct ResourceLoader<SpriteAtlas> {
    static constexpr const char* kExtensions[] = {".json", ""};
    static std::shared_ptr<const SpriteAtlas> FromFile(const std::filesystem::path& file,
                                                       std::string& error);
};
template <>
struct ResourceLoader<AudioClip> {
    static constexpr const char* kExtensions[] = {".wav", ".ogg", ".mp3"};
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file,
                                                     std::string& error);
};

// An async load: asset() is set once isDone() (null when it failed).
template <class T>
class ResourceRequest : public AsyncOperation {
public:
    using Load = std::function<std::shared_ptr<const T>(std::string&)>;
    explicit ResourceRequest(Load load) : _load(std::move(load)) {}
    const std::shared_ptr<const T>& asset() const { return _asset; }

protected:
    void Advance() override {
        std::string error;
        _asset = _load(error);
        if (!_asset)
            Fail(error.empty() ? "not found" : error);
        else
            Finish();
    }

private:
    Load _load;
    std::shared_ptr<const T> _asset;
};

class Resources {
public:
    // Root folder of the store; SetRoot is called once at start-up (and by tests).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // "assets" beside the running binary.
    static std::filesystem::path DefaultRoot();

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path);
    // Starts a load that completes in the loads phase of a later frame.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);

    // The file a path resolves to for a kind's extensions; empty when none.
    static std::filesystem::path Resolve(std::string_view path,
                                         std::initializer_list<const char*> extensions);
    // Drops cached entries (what callers still hold stays valid).
    static void Unload(std::string_view path);
    static void UnloadAll();

private:
    static std::shared_ptr<const void> Cached(const std::type_info& kind, std::string_view path);
    static void Cache(const std::type_info& kind, std::string_view path,
                      std::shared_ptr<const void> asset);
    static bool CheckPath(std::string_view path, std::string& error);
    template <class T>
    static std::shared_ptr<const T> LoadUncached(std::string_view path, std::string& error);
    static void LogFailure(const char* kind, std::string_view path, const std::string& error);
};

// Kind name for messages.
template <class T>
constexpr const char* ResourceKindName();
template <>
constexpr const char* ResourceKindName<TextAsset>() {
    return "text";
}
template <>
constexpr const char* ResourceKindName<JsonAsset>() {
    return "json";
}
template <>
constexpr const char* ResourceKindName<Template>() {
    return "template";
}
template <>
constexpr const char* ResourceKindName<Sprite>() {
    return "sprite";
}
template <>
constexpr const char* ResourceKindName<SpriteAtlas>() {
    return "sprite atlas";
}
template <>
constexpr const char* ResourceKindName<AudioClip>() {
    return "audio clip";
}

// Sprite of an atlas given as "atlas/path/spriteName"; null when none.
std::shared_ptr<const Sprite> LoadSpriteFromAtlasPath(std::string_view path);
void AddResourceRequest(std::shared_ptr<AsyncOperation> op);

template <class T>
std::shared_ptr<const T> Resources::LoadUncached(std::string_view path, std::string& error) {
    if (!CheckPath(path, error)) return nullptr;
    std::filesystem::path file;
    for (const char* ext : ResourceLoader<T>::kExtensions) {
        file = Resolve(path, {ext});
        if (!file.empty()) break;
    }
    if (file.empty()) {
        if constexpr (std::is_same_v<T, Sprite>) {
            if (auto s = LoadSpriteFromAtlasPath(path)) return s;
        }
        error = "not found";
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Template>)
        return ResourceLoader<T>::FromFileAs(file, std::string(path), error);
    else
        return ResourceLoader<T>::FromFile(file, error);
}

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    if (auto hit = Cached(typeid(T), path)) return std::static_pointer_cast<const T>(hit);
    std::string error;
    auto asset = LoadUncached<T>(path, error);
    if (!asset) {
        LogFailure(ResourceKindName<T>(), path, error);
        return nullptr;
    }
    Cache(typeid(T), path, asset);
    return asset;
}

template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>(
        [p = std::string(path)](std::string& error) -> std::shared_ptr<const T> {
            if (auto hit = Cached(typeid(T), p)) return std::static_pointer_cast<const T>(hit);
            auto asset = LoadUncached<T>(p, error);
            if (asset)
                Cache(typeid(T), p, asset);
            else
                LogFailure(ResourceKindName<T>(), p, error);
            return asset;
        });
    AddResourceRequest(request);
    return request;
}

}  // namespace Engine

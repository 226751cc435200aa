#pragma once
// An opened asset package: text assets looked up by name. The package format
// is our own and minimal (a JSON object from asset name to text); the engine
// may supply another opener. Held by AssetBundleManager's cache.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Nimbra {

class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // The text asset called `name`, or nullopt (no such asset, or closed).
    virtual std::optional<std::string> LoadText(const std::string& name) = 0;
    // Closes the package; `allObjects` also releases what was taken from it.
    virtual void Close(bool allObjects) = 0;
};

// Opens the package at `location`; nullptr when it can't be opened.
using AssetBundleOpener = std::function<std::shared_ptr<AssetBundle>(const std::string& location)>;

// The default opener: a file holding one JSON object of name → text.
std::shared_ptr<AssetBundle> OpenJsonAssetBundle(const std::string& location);

}  // namespace Nimbra

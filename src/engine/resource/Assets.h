#pragma once
// The kinds of loaded resources: immutable data shared (shared_ptr<const T>)
// between the store's cache and whoever loaded them. Pixels and samples are
// not decoded here; the drawing and sound backends do that from `file`.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace Engine {

struct TextAsset {
    std::string name;  // last path segment, no extension
    std::string text;
    std::vector<std::uint8_t> bytes() const { return {text.begin(), text.end()}; }
};

struct JsonAsset {
    std::string name;
    nlohmann::json json;
};

// A picture, or a part of one: `rect` in pixels of the image file (origin
// top-left), pivot as a fraction of the rect, pixelsPerUnit for world size.
struct Sprite {
    std::string name;
    std::string file;  // image file on disk
    int textureWidth = 0;
    int textureHeight = 0;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // 9-slice borders in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    // Size in pixels (the UI's native size).
    Vector2 size() const { return rect.size(); }
    // Size in world units.
    Vector2 worldSize() const { return rect.size() / pixelsPerUnit; }
};

// Sprites by name. Files: "<path>.json" holding {"sprites": {name: "file.png"
// or {"file", "rect", "pivot", "pixelsPerUnit", "border"}}} (files relative to
// the index), or {"cell": [w, h], "count": n} for a sheet "<path>.png" cut in
// cells named "0".."n-1" left to right, top to bottom; or a folder "<path>/"
// of PNG files named by their stems.
class SpriteAtlas {
public:
    std::string name;
    std::vector<std::shared_ptr<const Sprite>> sprites;  // in index / name order

    // Null when absent.
    std::shared_ptr<const Sprite> GetSprite(std::string_view spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }
};

// Encoded sound ("<path>.wav" or ".ogg"); `lengthSeconds` is known for WAV.
struct AudioClip {
    std::string name;
    std::string file;
    std::vector<std::uint8_t> data;
    double lengthSeconds = 0;
};

// A template or a scene file: an object tree described in JSON (Template.h).
class Template {
public:
    Template(std::string path, nlohmann::json root)
        : _path(std::move(path)), _root(std::make_shared<const nlohmann::json>(std::move(root))) {}
    // Resource path it was loaded from ("UIs/Common/LoginUI").
    const std::string& path() const { return _path; }
    // Last segment of the path: the default name of its root object.
    std::string name() const;
    const nlohmann::json& root() const { return *_root; }
    std::shared_ptr<const nlohmann::json> document() const { return _root; }

private:
    std::string _path;
    std::shared_ptr<const nlohmann::json> _root;
};

}  // namespace Engine

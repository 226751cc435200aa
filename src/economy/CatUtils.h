#pragma once
// Small lookups the panels share: cat and cattery rows, and the cat icons
// ("body_" / "head_" + Alias) of the cat sprite atlas "atlas/cat" in the
// built-in resources. A thin seam over the engine's resource store: a missing
// atlas, sprite or row gives none.

#include <memory>
#include <string_view>

#include "engine/resource/Assets.h"
#include "tables/CatTableDataItem.h"
#include "tables/CatteryTableDataItem.h"

namespace Nimbra {

class CatUtils {
public:
    CatUtils() = delete;

    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    // Resource path of the cat sprite atlas.
    static constexpr const char* kCatAtlasPath = "atlas/cat";

    static std::shared_ptr<const CatTableDataItem> GetCatTableDataItem(int id);
    static std::shared_ptr<const CatteryTableDataItem> GetCatteryTableDataItem(int id);

    static SpritePtr GetCatBodyIcon(const CatTableDataItem& td);
    static SpritePtr GetCatHeadIcon(const CatTableDataItem& td);
    // None when the id has no row.
    static SpritePtr GetCatBodyIcon(int catId);
    static SpritePtr GetCatHeadIcon(int catId);

private:
    static SpritePtr GetAtlasSprite(std::string_view prefix, const CatTableDataItem& td);
};

}  // namespace Nimbra

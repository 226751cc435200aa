/*
 * Finds table rows and cat icons without keeping any state of its own. An icon asked for by id
 * first resolves its row and then takes the same path as one asked for by row, and both icon kinds
 * end in GetAtlasSprite, differing only in the prefix.
 */
#include "economy/CatUtils.h"

#include <string>

#include "engine/resource/Resources.h"
#include "tables/TableManager.h"

namespace Nimbra {

std::shared_ptr<const CatTableDataItem> CatUtils::GetCatTableDataItem(int id) {
    return TableManager::GetTableItem<CatTableDataItem>(id);
}

std::shared_ptr<const CatteryTableDataItem> CatUtils::GetCatteryTableDataItem(int id) {
    return TableManager::GetTableItem<CatteryTableDataItem>(id);
}

CatUtils::SpritePtr CatUtils::GetAtlasSprite(std::string_view prefix, const CatTableDataItem& td) {
    // Asked of the store at each call; the store keeps the atlas cached.
    auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>(kCatAtlasPath);
    if (!atlas) return nullptr;
    // The prefix is copied into a string because a string_view cannot be added to one. With
    // "body_" and an Alias of "tom" the sprite asked for is "body_tom".
    return atlas->GetSprite(std::string(prefix) + td.Alias);
}

CatUtils::SpritePtr CatUtils::GetCatBodyIcon(const CatTableDataItem& td) {
    return GetAtlasSprite("body_", td);
}

CatUtils::SpritePtr CatUtils::GetCatHeadIcon(const CatTableDataItem& td) {
    return GetAtlasSprite("head_", td);
}

CatUtils::SpritePtr CatUtils::GetCatBodyIcon(int catId) {
    auto td = GetCatTableDataItem(catId);
    // The local pointer keeps the row alive while the other overload uses the reference.
    return td ? GetCatBodyIcon(*td) : nullptr;
}

CatUtils::SpritePtr CatUtils::GetCatHeadIcon(int catId) {
    auto td = GetCatTableDataItem(catId);
    return td ? GetCatHeadIcon(*td) : nullptr;
}

}  // namespace Nimbra

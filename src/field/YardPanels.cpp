/*
 * Packs the yard's values into panel parameters and opens the panels by name, and picks the way a
 * fish rain is shown. The links are one shared set, built on first use and handed out by
 * reference, so a link assigned once serves later calls.
 */
#include "field/YardPanels.h"

#include "engine/object/Transform.h"
#include "ui/effects/BezierRainUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

YardPanels::Links& YardPanels::links() {
    static Links s_links;
    return s_links;
}

void YardPanels::OpenSellCat(std::int32_t catIndex, std::int32_t catId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra<int>(kIndexKey, catIndex);
    param->PutExtra<int>(kIdKey, catId);
    // The parameters are filled in before this call, because param is given up here and must not
    // be used afterwards.
    UIManager::OpenUI(UINameCode::SellCatUI, std::move(param));
}

void YardPanels::OpenWildCat(std::int32_t catIndex) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra<int>(kIndexKey, catIndex);
    UIManager::OpenUI(UINameCode::WildCatUI, std::move(param));
}

void YardPanels::OpenLuckyCat() {
    UIManager::OpenUI(UINameCode::LuckyCatUI);
}

void YardPanels::OpenCatLevelUp(std::int32_t catId) {
    auto param = UIExtraParam::GetInstance();
    param->PutExtra<int>(kCatIdKey, catId);
    UIManager::OpenUI(UINameCode::CatLevelUpUI, std::move(param));
}

void YardPanels::OpenCattery() {
    UIManager::OpenUI(UINameCode::CatteryUI);
}

void YardPanels::PlayFishRain(Engine::Vector3 worldFrom, int iconNum, double amount) {
    // Only the link receives the amount; the plain rain below gets just the number of icons.
    if (links().fishRain) {
        links().fishRain(worldFrom, iconNum, amount);
        return;
    }
    // The fish bar sits at the top left of the home screen.
    BezierRainUI::Play(BezierRainUI::CoinType::fish, iconNum, worldFrom,
                       BezierRainUI::DefaultTarget(), nullptr);
}

}  // namespace Nimbra

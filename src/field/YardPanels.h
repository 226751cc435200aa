#pragma once
// The panels the yard opens (sell, wild cat, lucky cat, level-up, cattery),
// opened through UIManager with their parameters under the panels' keys, so
// the yard needs none of the panel classes; a panel whose template is
// missing is only logged by the manager. Also the links to the home screen
// that the yard cannot include: the fish rain to the fish bar and the bar
// icons the cattery's icons fly to (set by the home screen; empty until then).

#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
}

namespace Nimbra {

struct YardPanels {
    // Parameter keys of the panels.
    static constexpr const char* kIndexKey = "index";
    static constexpr const char* kIdKey = "id";
    static constexpr const char* kCatIdKey = "catId";

    static void OpenSellCat(std::int32_t catIndex, std::int32_t catId);
    static void OpenWildCat(std::int32_t catIndex);
    static void OpenLuckyCat();
    static void OpenCatLevelUp(std::int32_t catId);
    static void OpenCattery();

    // A rain of `iconNum` fish icons from a world point to the fish bar with `amount`.
    // Without the home screen's link, a plain coin rain toward the top left.
    static void PlayFishRain(Engine::Vector3 worldFrom, int iconNum, double amount);

    struct Links {
        std::function<void(Engine::Vector3 worldFrom, int iconNum, double amount)> fishRain;
        std::function<Engine::GameObject*()> fishBarIcon;
        std::function<Engine::GameObject*()> moneyBarIcon;
    };
    static Links& links();
};

}  // namespace Nimbra

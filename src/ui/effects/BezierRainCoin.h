#pragma once
// One icon of the coin rain: a text widget showing an inline sprite, flown
// along a path of points after a random delay, then given back to its pool.
// BezierRainCoinPool holds them inside the coin-rain panel.

#include <array>
#include <span>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "pool/CustomGOPool.h"
#include "pool/CustomPoolGO.h"

namespace Engine {
class Text;
}

namespace Nimbra {

class BezierRainCoin : public CustomPoolGO {
public:
    // The icon widget (template field "text").
    Engine::Handle<Engine::Text> text;

    // Shows the icon of `coinType` at `from`, invisible until its flight starts
    // after a random 0–0.5 s, then flies the path in 1.0–1.5 s (in-cubic).
    void StartFly(int coinType, Engine::Vector2 from, std::span<const Engine::Vector3> path);

    static void Register();
};

class BezierRainCoinPool : public CustomGOPool<BezierRainCoin> {};

// "<sprite=N>" for an icon type, without allocating for the six types.
const std::string& InlineSpriteMarkup(int type);

}  // namespace Nimbra

#pragma once
// The fish bar of the home screen: the current fish and the output per
// second, kept up to date from the fish and cat change events, the icon that
// fish rains and flying fish aim at, and the floating "+amount" that shows a
// gain. One live instance (Instance), set when it wakes.
//
// A fish rain goes through the coin rain panel (BezierRainUI) from a world
// position or a UI element to this bar's icon, both ends taken in the UI
// canvas through the UI camera; the gain text plays when the rain is done
// (1.5 s of game time later, timed by the bar so that it shows even when the
// rain cannot be drawn). While it lives, the bar is the yard's link for fish
// rains and the icon flying fish aim at.
//
// The current fish rolls to a new amount (RollingCounter) rather than
// jumping; after a rain it holds until the first fish lands and rolls until
// the last one has.

#include <string>

#include "core/ScopedSubscription.h"
#include "engine/math/Vector.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/effects/RollingCounter.h"
#include "ui/home/HomeWidget.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Nimbra {

class FishBar : public HomeWidget {
public:
    static constexpr int kFishCoinType = 3;
    static constexpr float kGainStartY = -20;
    static constexpr float kGainEndY = -50;
    // How long a rain lasts (game time) before its gain shows.
    static constexpr double kRainSeconds = 1.5;
    // When the first fish of a rain reaches the bar.
    static constexpr float kRainFirstLands = 0.9f;
    // A rolling amount is written at most this often: every new text is laid
    // out and rasterised afresh, and the eye reads no faster.
    static constexpr float kRollTextInterval = 1.0f / 15;

    static FishBar* Instance() { return s_instance.Get(); }

    // The fish icon object; null when the template has none.
    Engine::GameObject* Icon() const { return _icon.Get(); }

    // A rain of `iconNum` fish to this bar, then the gain text for `fishNum`.
    void PlayFishRainAnimation(Engine::Vector3 fromWorldPos, int iconNum, double fishNum);
    void PlayFishRainAnimation(const Engine::GameObject& fromUI, int iconNum, double fishNum);
    // "+" and the abbreviated amount rising and fading in, then out after 2 s;
    // a new gain restarts it.
    void PlayGainText(double fishNum);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshCurrent();
    // Shows the rolling amount (the exact text once the roll is done).
    void ShowCurrent();
    void RefreshSpeed();
    Engine::Routine GainAfterRain(double fishNum);

    Engine::Handle<Engine::Text> _currentText;
    Engine::Handle<Engine::Text> _speedText;
    Engine::Handle<Engine::Text> _gainText;
    Engine::Handle<Engine::GameObject> _icon;
    RollingCounter _current;
    float _sinceText = 0;
    ScopedSubscription _catSubscription;
    ScopedSubscription _fishSubscription;

    static inline Engine::Handle<FishBar> s_instance;
};

}  // namespace Nimbra

#pragma once
// The buy-cat buttons of the home screen: the normal group (the waiting
// cat's level and price, button id 1 buys it) when the player has the fish,
// else the video group (output per second and how close the fish is to the
// price, button id 2 watches a video for WaitingCatPrice x Cat_Buy_Video_Rate
// fish, rained onto the fish bar). The waiting cat's body icon is replaced
// only when the waiting cat changes. Re-checked on every fish or cat change.
//
// A video reward is granted once per request: a completion reported again
// (the host answering after the immediate grant) adds nothing.

#include "core/ScopedSubscription.h"
#include "engine/object/Handle.h"
#include "ui/home/HomeWidget.h"

namespace Engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Nimbra {

class BuyCatButtons : public HomeWidget {
public:
    static constexpr int kRainIcons = 10;

    void OnButtonClickEvent(int arg) override;
    // Shows the group that fits the fish and the waiting cat's price.
    void Check();
    // The video reward (the video request's completion): the fish is added
    // even when the buttons are gone; the rain starts from them when they are not.
    static void GrantVideoReward(Engine::Handle<BuyCatButtons> source);

    int waitingCatId() const { return _waitingCatId; }

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::GameObject> _normalGroup;
    Engine::Handle<Engine::Text> _levelText;
    Engine::Handle<Engine::Text> _priceText;
    Engine::Handle<Engine::GameObject> _videoGroup;
    Engine::Handle<Engine::Text> _speedText;
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::Image> _catIcon;
    int _waitingCatId = -1;
    ScopedSubscription _fishSubscription;
    ScopedSubscription _catSubscription;
};

}  // namespace Nimbra

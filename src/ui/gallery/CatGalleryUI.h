#pragma once
// The gallery panel (code CatGalleryUI): the grid of every cat, the detail
// area of the selected cat and the collection progress over the normal cats
// with its award. Opened by the home screen's cat-level button; opens
// selecting and scrolled to the player's display cat (the highest one).
// Cat data changes refresh the progress area, the detail of the selected cat
// and the grid.
//
// Buttons: 0 and 11 close; 1 is the "wait" award button (collection complete,
// award not received): it marks the award received once under the gallery's
// award key and shows a tip. The award is a red packet the host pays, so the
// game grants no fish for it.
//
// While it lives the panel adds the section "gallery" to the state dump.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBase.h"
#include "ui/gallery/CatGalleryGridView.h"

namespace Nimbra {

class CatGalleryUI : public UIBase {
public:
    static constexpr const char* kTag = "[CatGalleryUI]";
    static constexpr int kReceiveAwardButton = 1;
    static constexpr int kCloseButton = 11;

    Engine::Handle<CatGalleryGridView> gridView;
    Engine::Handle<Engine::Image> detailImage;
    Engine::Handle<Engine::Text> nameText;
    Engine::Handle<Engine::Text> levelText;
    Engine::Handle<Engine::Text> unlockStateText;
    Engine::Handle<Engine::Text> sellPriceText;
    Engine::Handle<Engine::Text> mouseChanceText;
    Engine::Handle<Engine::Text> unlockAwardText;
    Engine::Handle<Engine::Text> progressAwardText;
    Engine::Handle<Engine::Text> progressText;
    Engine::Handle<Engine::Slider> progressSlider;
    Engine::Handle<Engine::GameObject> doingButton;
    Engine::Handle<Engine::GameObject> waitButton;
    Engine::Handle<Engine::GameObject> doneButton;

    static void Open();

    void OnButtonClickEvent(int arg) override;
    // Fills the progress area from the cat economy.
    void UpdateProgress();
    // Fills the detail area for a cat and refreshes the grid.
    void UpdateDetail(std::int32_t catId);
    // What a player sees, for the state dump.
    nlohmann::json DumpState() const;

    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    void OnCatDataChange(const CatDataChangeEvent&);
    void ReceiveProgressAward();

    Engine::Connection _selection;
    ScopedSubscription _catDataChange;
    Engine::ScopedConnection _dump;
};

}  // namespace Nimbra

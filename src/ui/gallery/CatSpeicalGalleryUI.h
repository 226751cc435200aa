#pragma once
// The special gallery panel (code CatSpeicalGalleryUI): the special cats with
// how each is obtained and the state of its unlock award. Opened by the home
// screen and the level-up panel; follows cat data changes. Button 0 closes.
// While it lives the panel adds the section "specialGallery" to the state dump.

#include <nlohmann/json.hpp>

#include "core/ScopedSubscription.h"
#include "core/events/GameEvents.h"
#include "engine/object/Handle.h"
#include "engine/runtime/Signal.h"
#include "ui/framework/UIBase.h"
#include "ui/gallery/CatSpecialGalleryScrollView.h"

namespace Nimbra {

class CatSpeicalGalleryUI : public UIBase {
public:
    Engine::Handle<CatSpecialGalleryScrollView> scrollView;

    static void Open();
    void OnButtonClickEvent(int arg) override;
    nlohmann::json DumpState() const;

    static void Register();

protected:
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    void OnCatDataChange(const CatDataChangeEvent&);
    void ShowList();

    Engine::ScopedConnection _dump;
    ScopedSubscription _catDataChange;
};

}  // namespace Nimbra

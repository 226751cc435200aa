/*
 * Mirrors CatManager's level and display cat on the home screen. Start fills the widgets once, and
 * from Awake on each CatDataChangeEvent runs the same Refresh, which rereads everything and keeps
 * no copy. OnDestroy ends the subscription, whose handler captures this.
 */
#include "ui/home/CatLevelButton.h"

#include <fmt/format.h>

#include "economy/CatManager.h"
#include "economy/CatUtils.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

void CatLevelButton::Awake() {
    _subscription = ScopedSubscription::Make<CatDataChangeEvent>(
        EventHandler::Keyed(this, 1, [this](const EventBase&) { Refresh(); }));
}

void CatLevelButton::Start() {
    Refresh();
}

void CatLevelButton::OnDestroy() {
    _subscription.Reset();
}

void CatLevelButton::Refresh() {
    CatManager& cats = CatManager::Instance();
    if (Engine::Text* text = _levelText.Get()) text->SetText(fmt::format("Lv.{}", cats.CatLevel()));
    auto td = cats.DisplayCatTd();
    // The level is already written by now; without a display cat only the head and name keep their
    // previous content.
    if (!td) return;
    if (Engine::Image* icon = _headIcon.Get()) icon->sprite = CatUtils::GetCatHeadIcon(td->Id);
    if (Engine::Text* name = _nameText.Get()) name->SetText(td->Name);
}

void CatLevelButton::OnButtonClickEvent(int arg) {
    HomeWidget::OnButtonClickEvent(arg);
    if (arg == 0) UIManager::OpenUI(UINameCode::CatGalleryUI);
}

void CatLevelButton::Register() {
    Engine::ComponentRegistry::Register<CatLevelButton>("CatLevelButton")
        .Field("levelText", &CatLevelButton::_levelText)
        .Field("nameText", &CatLevelButton::_nameText)
        .Field("headIcon", &CatLevelButton::_headIcon);
}

}  // namespace Nimbra

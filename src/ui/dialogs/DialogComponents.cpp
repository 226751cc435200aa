/*
 * Registers the dialog components and turns the open dialogs into JSON. DumpDialogs goes through a
 * fixed list of codes, skips panels that are not open, and has DumpWidgets walk each remaining
 * panel's object tree; the video counters are added at the end whether or not a panel is open.
 */
#include "ui/dialogs/DialogComponents.h"

#include <array>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/BoosterUI.h"
#include "ui/dialogs/CatLevelUpUI.h"
#include "ui/dialogs/CatteryUI.h"
#include "ui/dialogs/LuckyCatUI.h"
#include "ui/dialogs/OfflineUI.h"
#include "ui/dialogs/SellCatUI.h"
#include "ui/dialogs/VideoReward.h"
#include "ui/dialogs/WildCatUI.h"
#include "ui/framework/UIManager.h"

namespace Nimbra {

namespace {

// The dialogs the dump looks at. The list is separate from the registrations below, so a new
// dialog has to be added in both places to be created from its template and to appear in the dump.
constexpr std::array kDialogCodes = {
    UINameCode::SellCatUI,  UINameCode::AutoMergeUI, UINameCode::MultipleOutputUI,
    UINameCode::LuckyCatUI, UINameCode::OfflineUI,   UINameCode::CatLevelUpUI,
    UINameCode::CatteryUI,  UINameCode::WildCatUI,
};

// Walks depth first and builds the path from object names: a child "Title" under "Top" is stored
// as "Top/Title", and the panel's own name is left out.
void DumpWidgets(const Engine::GameObject& o, const std::string& path, nlohmann::json& out) {
    for (int i = 0; i < o.childCount(); ++i) {
        const Engine::GameObject* child = o.GetChild(i);
        const std::string childPath = path.empty() ? child->name() : path + "/" + child->name();
        nlohmann::json entry;
        if (auto* text = child->GetComponent<Engine::Text>()) entry["text"] = text->text();
        if (auto* slider = child->GetComponent<Engine::Slider>()) entry["value"] = slider->value();
        if (auto* button = child->GetComponent<Engine::Button>()) entry["button"] = button->id;
        // An object without text, slider or button gets no entry, but its children are still
        // visited.
        if (!entry.empty()) {
            // Hidden widgets are listed too; the flag is also false when only a parent is
            // inactive.
            entry["active"] = child->activeInHierarchy();
            out[childPath] = std::move(entry);
        }
        DumpWidgets(*child, childPath, out);
    }
}

}  // namespace

void RegisterDialogComponents() {
    SellCatUI::Register();
    WildCatUI::Register();
    LuckyCatUI::Register();
    CatLevelUpUI::Register();
    OfflineUI::Register();
    AutoMergeUI::Register();
    MultipleOutputUI::Register();
    CatteryUI::Register();
}

nlohmann::json DumpDialogs() {
    // Made an object explicitly, so with no dialog open the dump holds {} and not null.
    nlohmann::json panels = nlohmann::json::object();
    for (UINameCode code : kDialogCodes) {
        // This check comes before GetUI, whose result is dereferenced without a test of its own.
        if (!UIManager::IsUIOpen(code)) continue;
        nlohmann::json widgets = nlohmann::json::object();
        DumpWidgets(UIManager::GetUI(code)->gameObject(), "", widgets);
        panels[ToString(code)] = std::move(widgets);
    }
    return {{"panels", std::move(panels)},
            {"video",
             {{"requests", VideoReward::RequestCount()}, {"granted", VideoReward::GrantCount()}}}};
}

}  // namespace Nimbra

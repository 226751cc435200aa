/*
 * Registers the game's component types and dump sections, then asks for the UI root, and tells
 * from the login panel's state whether the start-up is still going on.
 */
#include "app/GameStartup.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/debug/StateDump.h"
#include "engine/runtime/Signal.h"
#include "field/FieldComponents.h"
#include "pool/ParticleVfxPool.h"
#include "ui/boot/LoginUI.h"
#include "ui/dialogs/DialogComponents.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace Nimbra::App {

namespace {

// Being static, the connections outlive StartGame, and the sections stay in the dump for the rest
// of the run.
std::vector<Engine::ScopedConnection>& DumpSections() {
    static std::vector<Engine::ScopedConnection> s_sections;
    return s_sections;
}

nlohmann::json OpenPanels() {
    nlohmann::json panels = nlohmann::json::array();
    for (UINameCode code : UIManager::OpenCodes()) panels.push_back(ToString(code));
    return panels;
}

}  // namespace

void StartGame() {
    RegisterParticleVfxComponents();
    RegisterGameUIComponents();
    auto& sections = DumpSections();
    // Dropping earlier connections first keeps a repeated call from adding every section twice.
    sections.clear();
    sections.emplace_back(Engine::StateDump::AddSection("panels", OpenPanels));
    sections.emplace_back(Engine::StateDump::AddSection("tips", SimpleTipsUI::DumpState));
    sections.emplace_back(Engine::StateDump::AddSection("dialogs", DumpDialogs));
    sections.emplace_back(Engine::StateDump::AddSection("yard", YardDumpState));
    UIManager::UIRoot();
}

bool GameIsStarting() {
    // HasStarted covers the time before the panel is requested, when it is neither present nor
    // loading and the other two checks alone would report the start-up as over.
    return !LoginUI::HasStarted() || UIManager::GetUI(UINameCode::LoginUI) != nullptr ||
           UIManager::IsLoading(static_cast<int>(UINameCode::LoginUI));
}

}  // namespace Nimbra::App

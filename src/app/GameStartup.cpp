/*
 * Registers the game's components before it asks for the UI root, and adds two dump sections whose
 * connections stay in a function-local static until the process ends.
 */
#include "app/GameStartup.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/debug/StateDump.h"
#include "engine/runtime/Signal.h"
#include "pool/ParticleVfxPool.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameUIComponents.h"

namespace Nimbra::App {

namespace {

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
    // Drops earlier connections first, so a repeated call does not leave two sets.
    sections.clear();
    sections.emplace_back(Engine::StateDump::AddSection("panels", OpenPanels));
    sections.emplace_back(Engine::StateDump::AddSection("tips", SimpleTipsUI::DumpState));
    // Called for its effect; the result is not needed here.
    UIManager::UIRoot();
}

}  // namespace Nimbra::App

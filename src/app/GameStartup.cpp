#include "app/GameStartup.h"

#include <charconv>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/debug/StateDump.h"
#include "engine/runtime/Signal.h"
#include "pool/ParticleVfxPool.h"
#include "ui/dialogs/DialogComponents.h"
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
    sections.clear();
    sections.emplace_back(Engine::StateDump::AddSection("panels", OpenPanels));
    sections.emplace_back(Engine::StateDump::AddSection("tips", SimpleTipsUI::DumpState));
    sections.emplace_back(Engine::StateDump::AddSection("dialogs", DumpDialogs));
    UIManager::UIRoot();
}

bool RunGameCommand(const ScriptCommand& command, std::string& error) {
    if (command.kind == ScriptCommand::Kind::Tip) {
        SimpleTipsUI::TipMessage(command.first);
        return true;
    }
    // "CODE [key=INT ...]": the panel's whole-number parameters follow its code.
    std::istringstream words(command.first);
    std::string name;
    words >> name;
    auto code = ParseUINameCode(name);
    if (!code || !UIManager::GetUIConfig(*code)) {
        error = "open: unknown panel code '" + name + "'";
        return false;
    }
    auto param = UIExtraParam::GetInstance();
    for (std::string word; words >> word;) {
        const std::size_t eq = word.find('=');
        int value = 0;
        const char* end = word.data() + word.size();
        if (eq == 0 || eq == std::string::npos ||
            std::from_chars(word.data() + eq + 1, end, value).ptr != end || eq + 1 == word.size()) {
            error = "open: a parameter must be key=INTEGER, not '" + word + "'";
            return false;
        }
        param->PutExtra(word.substr(0, eq), value);
    }
    UIManager::OpenUI(*code, std::move(param));
    return true;
}

}  // namespace Nimbra::App

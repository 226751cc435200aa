#include "app/GameCommands.h"

#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "field/CatController.h"
#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::App {
namespace {

CommandPoll Fail(std::string message) {
    return [message](std::string& error) {
        error = message;
        return CommandState::Failed;
    };
}

// "CODE [key=INT ...]": the panel's whole-number parameters follow its code.
CommandPoll OpenPoll(const std::string& line) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    auto code = ParseUINameCode(name);
    if (!code || !UIManager::GetUIConfig(*code))
        return Fail(fmt::format("open: unknown panel code '{}'", name));
    std::vector<std::pair<std::string, int>> params;
    for (std::string word; words >> word;) {
        const std::size_t eq = word.find('=');
        int value = 0;
        const char* end = word.data() + word.size();
        if (eq == 0 || eq == std::string::npos || eq + 1 == word.size() ||
            std::from_chars(word.data() + eq + 1, end, value).ptr != end)
            return Fail(fmt::format("open: a parameter must be key=INTEGER, not '{}'", word));
        params.emplace_back(word.substr(0, eq), value);
    }
    auto opened = std::make_shared<bool>(false);
    bool started = false;
    return [=, code = *code](std::string& error) mutable {
        if (!started) {
            started = true;
            // While another open of the code is loading this one is dropped;
            // the poll then waits for that one.
            auto param = UIExtraParam::GetInstance();
            for (const auto& [key, value] : params) param->PutExtra(key, value);
            UIManager::OpenUI(code, std::move(param), [opened] { *opened = true; });
        }
        if (*opened) return CommandState::Done;
        if (UIManager::IsLoading(static_cast<int>(code))) return CommandState::Waiting;
        if (UIManager::IsUIOpen(code)) return CommandState::Done;
        error = fmt::format("open: panel {} could not be opened (see the log above)", name);
        return CommandState::Failed;
    };
}

// Whether the newest shown tip is another record than the one remembered.
struct TipMark {
    std::size_t size = 0;
    const SimpleTipsUI::Shown* back = nullptr;
    double time = -1;

    static TipMark Now() {
        const auto& shown = SimpleTipsUI::ShownTips();
        if (shown.empty()) return {};
        return {shown.size(), &shown.back(), shown.back().time};
    }
    bool operator==(const TipMark&) const = default;
};

CommandPoll TipPoll(const std::string& text) {
    const int code = static_cast<int>(UINameCode::SimpleTipsUI);
    bool sent = false;
    TipMark before;
    return [=](std::string& error) mutable {
        if (!sent) {
            // The panel drops a tip that arrives while it is first being made.
            if (UIManager::IsLoading(code)) return CommandState::Waiting;
            before = TipMark::Now();
            SimpleTipsUI::TipMessage(text);
            sent = true;
        }
        const auto& shown = SimpleTipsUI::ShownTips();
        if (!(TipMark::Now() == before) && shown.back().text == text) return CommandState::Done;
        if (UIManager::IsLoading(code)) return CommandState::Waiting;
        error = fmt::format("tip: '{}' was not shown (see the log above)", text);
        return CommandState::Failed;
    };
}

// Buys the waiting cat as the buy button does; fails without a yard.
CommandPoll BuyPoll() {
    return [](std::string& error) {
        if (!CatController::Instance()) {
            error = "buy: no yard is loaded";
            return CommandState::Failed;
        }
        CatController::BuyWaitingCat();
        return CommandState::Done;
    };
}

}  // namespace

CommandPoll StartGameCommand(const ScriptCommand& command) {
    if (command.kind == ScriptCommand::Kind::Buy) return BuyPoll();
    if (command.kind == ScriptCommand::Kind::Tip) return TipPoll(command.first);
    return OpenPoll(command.first);
}

}  // namespace Nimbra::App

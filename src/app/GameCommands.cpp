/*
 * Turns an `open` or `tip` line into a poll, a closure that acts on its first useful call and
 * afterwards only looks at the panel manager or the list of shown tips. Its progress lives in the
 * closure's own captured variables, so the same poll object has to be called again until it stops
 * answering Waiting.
 */
#include "app/GameCommands.h"

#include <fmt/format.h>

#include "ui/effects/SimpleTipsUI.h"
#include "ui/framework/UIComponentTypes.h"
#include "ui/framework/UIManager.h"

namespace Nimbra::App {
namespace {

// The name is checked when the poll is made, but a bad one is reported by the first call, like
// other failures.
CommandPoll OpenPoll(const std::string& name) {
    auto code = ParseUINameCode(name);
    if (!code || !UIManager::GetUIConfig(*code)) {
        return [name](std::string& error) {
            error = fmt::format("open: unknown panel code '{}'", name);
            return CommandState::Failed;
        };
    }
    // Shared, because the callback given to OpenUI and the poll need the same flag, and the
    // callback may outlive the poll.
    auto opened = std::make_shared<bool>(false);
    bool started = false;
    return [=, code = *code](std::string& error) mutable {
        if (!started) {
            started = true;
            // While another open of the code is loading this one is dropped;
            // the poll then waits for that one.
            UIManager::OpenUI(code, [opened] { *opened = true; });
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
    // The address is only compared, never followed. Together with size and time it reveals a new
    // record even if the list's length stays the same.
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
            // Taken just before sending, so an older tip with the same text does not count as this
            // one: with "Hi" already last, a second "Hi" must change the mark.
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

}  // namespace

// Any kind other than Tip is treated as Open, so callers pass only these two.
CommandPoll StartGameCommand(const ScriptCommand& command) {
    if (command.kind == ScriptCommand::Kind::Tip) return TipPoll(command.first);
    return OpenPoll(command.first);
}

}  // namespace Nimbra::App

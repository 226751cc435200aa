#pragma once
// The floating tips panel (code SimpleTipsUI, top layer): short messages in
// the middle of the screen on a translucent plate that fade away without
// blocking play. Any code shows one with SimpleTipsUI::TipMessage(text). The
// panel stays open once made; each message is an item of its pool, so
// several may show at once. A message sent while the panel is still being
// made for the first time is dropped (the panel's open is in progress).

#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object/Handle.h"
#include "ui/effects/SimpleTipsItemPool.h"
#include "ui/framework/UIBase.h"

namespace Nimbra {

class SimpleTipsUI : public UIBase {
public:
    static constexpr const char* kTextKey = "text";
    static constexpr std::size_t kMaxShownRecords = 256;

    // Opens the panel with the message under "text"; an empty one shows nothing.
    static void TipMessage(const std::string& text);

    struct Shown {
        std::string text;
        double time = 0;  // game time it was shown
    };
    // The latest messages shown (at most kMaxShownRecords), oldest first.
    static const std::deque<Shown>& ShownTips();
    // Messages on screen now, in their items' order.
    static std::vector<std::string> VisibleTips();
    // {"shown": [{"text", "time"}...], "visible": [...]} for the state dump.
    static nlohmann::json DumpState();
    static void ResetForTests();

    static void Register();

protected:
    void OnUIOpen() override;
    void OnUIDestroy() override;

private:
    // The pool of items (template field "pool": path of its object).
    Engine::Handle<SimpleTipsItemPool> _pool;
};

}  // namespace Nimbra

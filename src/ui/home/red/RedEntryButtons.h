#pragma once
// The entry buttons whose click sends one fixed request to the host (or
// nothing, for the pages this game does not show), and the two markers that
// hide the parts of a template this game does not use.

#include "engine/object/Component.h"
#include "ui/home/red/RedHomeButtonBase.h"

namespace Nimbra {

namespace RedRequests {
// A request type: `Send` asks the host for one page.
struct None {
    static constexpr bool kSends = false;
    static void Send() {}
};
#define NIMBRA_RED_REQUEST(Name)             \
    struct Name {                            \
        static constexpr bool kSends = true; \
        static void Send();                  \
    };
NIMBRA_RED_REQUEST(CashTask)
NIMBRA_RED_REQUEST(Deposit)
NIMBRA_RED_REQUEST(Task)
NIMBRA_RED_REQUEST(Egg)
NIMBRA_RED_REQUEST(Wheel)
NIMBRA_RED_REQUEST(Dp)
NIMBRA_RED_REQUEST(Sign)
NIMBRA_RED_REQUEST(TLB)
#undef NIMBRA_RED_REQUEST
}  // namespace RedRequests

// One entry button: whether it shows, whether its red point is lit, and the
// request a click sends (None for a button that only plays the sound).
template <bool Enabled, bool RedPoint, class Request>
class RedEntryButton : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return Enabled; }
    bool IsRedPointDisplay() const override { return RedPoint; }
    void OnButtonClickEvent(int arg) override {
        RedHomeButtonBase::OnButtonClickEvent(arg);
        if (Request::kSends && arg == 0) Request::Send();
    }
};

class RedCashLotteryButton final : public RedEntryButton<true, true, RedRequests::CashTask> {};
class RedCashTaskButton final : public RedEntryButton<true, false, RedRequests::CashTask> {};
class RedDepositButton final : public RedEntryButton<true, false, RedRequests::Deposit> {};
class RedDividendButton final : public RedEntryButton<false, false, RedRequests::None> {};
class RedGameTaskButton final : public RedEntryButton<true, false, RedRequests::Task> {};
class RedGoldEggButton final : public RedEntryButton<true, false, RedRequests::Egg> {};
class RedLuckyWheelButton final : public RedEntryButton<true, false, RedRequests::Wheel> {};
class RedRankButton final : public RedEntryButton<false, false, RedRequests::None> {};
class RedReceiveDrawPointButton final : public RedEntryButton<true, false, RedRequests::Dp> {};
class RedSignButton final : public RedEntryButton<true, true, RedRequests::Sign> {};
class RedTimeLimitBonusButton final : public RedEntryButton<true, true, RedRequests::TLB> {};
class RedTrialTaskButton final : public RedEntryButton<true, false, RedRequests::None> {};

// Hides the object it is on (and its children) when it starts.
class RedModuleFilter : public Engine::Component {
protected:
    void Start() override;
};
class KivRedModFitter : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Nimbra

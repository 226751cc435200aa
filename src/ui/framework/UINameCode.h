#pragma once
// The identifier of every panel. Member names are the panels' template and
// class names; the UI table (UIConfigs.h) maps each value to its row.

#include <optional>
#include <string>
#include <string_view>

namespace Nimbra {

enum class UINameCode {
    None = 0,
    GlobalClickEffectUI = 1,
    LoadingMaskUI = 2,
    LoadingPageUI = 3,
    LoginUI = 4,
    SimpleTipsUI = 5,
    SimpleHelpUI = 6,
    BezierRainUI = 7,
    HomeUI = 8,
    RankUI = 9,
    SettingUI = 10,
    UserCenterUI = 11,
    AgreementUI = 12,
    FakeVideoAdUI = 13,
    RedPointGetUI = 14,
    DrawPointGetUI = 15,
    WithdrawPrepareUI = 16,
    SignUI = 17,
    DepositUI = 18,
    CashLotteryUI = 19,
    LuckyWheelUI = 20,
    GameTaskUI = 21,
    NewbeeRPUI = 22,
    TimeLimitBonusUI = 23,
    DividendUI = 24,
    CashTaskUI = 25,
    WithdrawInfoUI = 26,
    WithdrawHistoryUI = 27,
    SellCatUI = 28,
    AutoMergeUI = 29,
    MultipleOutputUI = 30,
    LuckyCatUI = 31,
    OfflineUI = 32,
    CatLevelUpUI = 33,
    CatteryUI = 34,
    CatGalleryUI = 35,
    CatSpeicalGalleryUI = 36,
    CatHelpUI = 37,
    WildCatUI = 38,
    RpAwardUI = 39,
    IconFlyUI = 40,
    GuideUI = 41,
};

// The member's name ("HomeUI"), or the number for a value without one.
std::string ToString(UINameCode code);
// The code named `name` ("HomeUI"), or a decimal number ("8"); none when neither.
std::optional<UINameCode> ParseUINameCode(std::string_view name);

}  // namespace Nimbra

/*
 * Holds the panel table as a constant array and serves it in two ways. Rows() turns it into a map
 * keyed by the integer code, built on the first call, while ToString and ParseUINameCode scan the
 * array to convert between codes and names. Codes without a row are converted through their
 * decimal value.
 */
#include "ui/framework/UIConfigs.h"

#include <array>
#include <charconv>

namespace Nimbra {

namespace {

// Plain pointers and integers keep the row usable in a constexpr array; Rows() copies them into
// the string-based UIConfigObject.
struct RowDef {
    UINameCode code;
    const char* name;
    const char* url;
    int layer;
};

constexpr const char* kCommon = "UIs/Common";
constexpr const char* kRed = "UIs/Red";
constexpr const char* kCat = "UIs/Cat";

// The size must equal the number of rows. Too many rows fail to compile, but too few leave zeroed
// entries at the end whose null name breaks the name comparison in ParseUINameCode. Each name is
// also the template name to load, so its spelling must match the template exactly.
constexpr std::array<RowDef, 41> kRows{{
    {UINameCode::GlobalClickEffectUI, "GlobalClickEffectUI", kCommon, 9},
    {UINameCode::LoadingMaskUI, "LoadingMaskUI", kCommon, 9},
    {UINameCode::LoadingPageUI, "LoadingPageUI", kCommon, 7},
    {UINameCode::LoginUI, "LoginUI", kCommon, 8},
    {UINameCode::SimpleTipsUI, "SimpleTipsUI", kCommon, 9},
    {UINameCode::SimpleHelpUI, "SimpleHelpUI", kCommon, 5},
    {UINameCode::BezierRainUI, "BezierRainUI", kCommon, 6},
    {UINameCode::HomeUI, "HomeUI", kCommon, 1},
    {UINameCode::RankUI, "RankUI", kCommon, 2},
    {UINameCode::SettingUI, "SettingUI", kCommon, 5},
    {UINameCode::UserCenterUI, "UserCenterUI", kCommon, 5},
    {UINameCode::AgreementUI, "AgreementUI", kCommon, 7},
    {UINameCode::FakeVideoAdUI, "FakeVideoAdUI", kCommon, 7},
    {UINameCode::RedPointGetUI, "RedPointGetUI", kRed, 4},
    {UINameCode::DrawPointGetUI, "DrawPointGetUI", kRed, 4},
    {UINameCode::WithdrawPrepareUI, "WithdrawPrepareUI", kRed, 4},
    {UINameCode::SignUI, "SignUI", kRed, 2},
    {UINameCode::DepositUI, "DepositUI", kRed, 2},
    {UINameCode::CashLotteryUI, "CashLotteryUI", kRed, 2},
    {UINameCode::LuckyWheelUI, "LuckyWheelUI", kRed, 2},
    {UINameCode::GameTaskUI, "GameTaskUI", kRed, 2},
    {UINameCode::NewbeeRPUI, "NewbeeRPUI", kRed, 2},
    {UINameCode::TimeLimitBonusUI, "TimeLimitBonusUI", kRed, 2},
    {UINameCode::DividendUI, "DividendUI", kRed, 2},
    {UINameCode::CashTaskUI, "CashTaskUI", kRed, 2},
    {UINameCode::WithdrawInfoUI, "WithdrawInfoUI", kRed, 2},
    {UINameCode::WithdrawHistoryUI, "WithdrawHistoryUI", kRed, 3},
    {UINameCode::SellCatUI, "SellCatUI", kCat, 2},
    {UINameCode::AutoMergeUI, "AutoMergeUI", kCat, 2},
    {UINameCode::MultipleOutputUI, "MultipleOutputUI", kCat, 2},
    {UINameCode::LuckyCatUI, "LuckyCatUI", kCat, 2},
    {UINameCode::OfflineUI, "OfflineUI", kCat, 2},
    {UINameCode::CatLevelUpUI, "CatLevelUpUI", kCat, 2},
    {UINameCode::CatteryUI, "CatteryUI", kCat, 2},
    {UINameCode::CatGalleryUI, "CatGalleryUI", kCat, 2},
    {UINameCode::CatSpeicalGalleryUI, "CatSpeicalGalleryUI", kCat, 2},
    {UINameCode::CatHelpUI, "CatHelpUI", kCat, 2},
    {UINameCode::WildCatUI, "WildCatUI", kCat, 2},
    {UINameCode::RpAwardUI, "RpAwardUI", kCat, 4},
    {UINameCode::IconFlyUI, "IconFlyUI", kCat, 2},
    {UINameCode::GuideUI, "GuideUI", kCat, 2},
}};

}  // namespace

const std::map<int, UIConfigObject>& UIConfigs::Rows() {
    static const std::map<int, UIConfigObject> s_rows = [] {
        std::map<int, UIConfigObject> rows;
        // Assignment by key means that a second row with the same code would replace the first.
        // The empty BundleName marks each template as a built-in resource.
        for (const RowDef& r : kRows)
            rows[static_cast<int>(r.code)] = UIConfigObject{
                .UIName = r.name, .BundleName = "", .UiLayer = r.layer, .Url = r.url};
        return rows;
    }();
    return s_rows;
}

std::string ToString(UINameCode code) {
    if (code == UINameCode::None) return "None";
    for (const RowDef& r : kRows)
        if (r.code == code) return r.name;
    // A code with value 999 and no row becomes "999", which ParseUINameCode turns back into the
    // same code.
    return std::to_string(static_cast<int>(code));
}

std::optional<UINameCode> ParseUINameCode(std::string_view name) {
    if (name == "None") return UINameCode::None;
    for (const RowDef& r : kRows)
        if (name == r.name) return r.code;
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The number must fill the whole name: "12" is accepted, "12x" stops at the x and fails, and a
    // value too large for int sets an error. The value isn't checked against the table, so the
    // returned code may have no row.
    if (ec == std::errc() && end == name.data() + name.size() && !name.empty())
        return static_cast<UINameCode>(value);
    return std::nullopt;
}

}  // namespace Nimbra

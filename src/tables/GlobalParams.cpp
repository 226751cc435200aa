/*
 * Turns key and text rows into typed fields, driven by one rule list that pairs a key with a
 * member pointer and a way to parse. BuildGlobalParams indexes the rows by key, walks the rules,
 * parses each value into a local set and hands that set out only when no error was collected. Both
 * parsers trim blanks, must consume the whole remaining text and leave their output untouched on
 * failure.
 */
#include "tables/GlobalParams.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <variant>

namespace Nimbra {
namespace {

// IntegerAsFloat is for a float field whose text must still be whole: "3" is stored as 3.0, while
// "2.5" is an error.
enum class Parse { Integer, Decimal, IntegerAsFloat };

struct KeyRule {
    const char* key;
    // The alternative must agree with parse: an int member for Integer, a float member for the
    // other two. A mismatch makes std::get throw in BuildGlobalParams.
    std::variant<int GlobalParams::*, float GlobalParams::*> field;
    Parse parse;
};

const std::vector<KeyRule>& KeyRules() {
    using G = GlobalParams;
    // A new parameter needs a field in GlobalParams and an entry here. The order also sets that of
    // GlobalParamKeys and of the errors for missing or unparsable values.
    static const std::vector<KeyRule> s_rules = {
        {"lucky_wheel_day_free_num", &G::Lucky_Wheel_Day_Free_Num, Parse::Integer},
        {"lucky_wheel_day_video_num", &G::Lucky_Wheel_Day_Video_Num, Parse::Integer},
        {"sky_rp_interval_s", &G::Sky_Rp_Interval_S, Parse::Integer},
        {"vip_grade_per_video_exp", &G::Vip_Grade_Per_Video_Exp, Parse::Integer},
        {"withdraw_normal_daily_limit", &G::Withdraw_Normal_Daily_Limit, Parse::Integer},
        {"drawpoint_daily_limit", &G::Drawpoint_Daily_Limit, Parse::Integer},
        {"rmb_redpoint_exchange_rate", &G::Rmb_Redpoint_Exchange_Rate, Parse::Integer},
        {"deposit_video_rate", &G::Deposit_Video_Rate, Parse::Integer},
        {"cat_mouse_per_rp", &G::Cat_Mouse_Per_Rp, Parse::Decimal},
        {"cat_mouse_num_daily", &G::Cat_Mouse_Num_Daily, Parse::IntegerAsFloat},
        {"cat_output_interval_sec", &G::Cat_Output_Interval_Sec, Parse::Decimal},
        {"cat_buy_video_rate", &G::Cat_Buy_Video_Rate, Parse::Decimal},
        {"cattery_slot_num", &G::Cattery_Slot_Num, Parse::Integer},
        {"automerge_time_sec", &G::Automerge_Time_Sec, Parse::Integer},
        {"automerge_count_day", &G::Automerge_Count_Day, Parse::Integer},
        {"multiple_time_sec", &G::Multiple_Time_Sec, Parse::Integer},
        {"multiple_count_day", &G::Multiple_Count_Day, Parse::Integer},
        {"wild_num", &G::Wild_Num, Parse::Integer},
        {"wild_interval_num", &G::Wild_Interval_Num, Parse::Integer},
        {"wild_reward_rate", &G::Wild_Reward_Rate, Parse::Decimal},
        {"lucky_spawn_interval_sec", &G::Lucky_Spawn_Interval_Sec, Parse::Integer},
        {"lucky_stay_interval_sec", &G::Lucky_Stay_Interval_Sec, Parse::Integer},
        {"lucky_reward_gold_rate", &G::Lucky_Reward_Gold_Rate, Parse::Decimal},
        {"offline_rate", &G::Offline_Rate, Parse::Decimal},
        {"offline_time_min_sec", &G::Offline_Time_Min_Sec, Parse::Integer},
        {"offline_time_max_sec", &G::Offline_Time_Max_Sec, Parse::Integer},
        {"cash_lottery_cat_merge_num", &G::Cash_Lottery_Cat_Merge_Num, Parse::Integer},
        {"lucky_rp_cat_merge_num", &G::Lucky_Rp_Cat_Merge_Num, Parse::Integer},
        {"fish_init_num", &G::Fish_Init_Num, Parse::Integer},
    };
    return s_rules;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsBlankText(const std::string& s) {
    return Trim(s).empty();
}

}  // namespace

bool ParseWholeNumber(const std::string& text, int& out) {
    std::string_view s = Trim(text);
    // std::from_chars doesn't accept a leading plus, so it is removed here. A digit must then
    // follow, which turns " +12 " into 12 but rejects "+-5".
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || (plus && !std::isdigit(static_cast<unsigned char>(s.front())))) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // An out-of-range number fails through ec; trailing text such as the "a" in "12a" fails
    // because end stops early.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool ParseDecimalNumber(const std::string& text, float& out) {
    std::string_view s = Trim(text);
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    if (plus && !s.empty() && s.front() == '-') return false;
    // Digits, one optional ".", an optional exponent: no "inf", "nan" or hex.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '-' ||
                       s.front() == '.'))
        return false;
    float value = 0;
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // "1e50" is too large for a float and fails through ec, "1.5x" leaves text over, and "-inf",
    // which passes the first-character test, is stopped by isfinite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    for (char c : s) {
        const bool ok = std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                        c == '+' || c == 'e' || c == 'E';
        if (!ok) return false;
    }
    out = value;
    return true;
}

const std::vector<std::string>& GlobalParamKeys() {
    // Derived from the rules, so the two lists can't drift apart.
    static const std::vector<std::string> s_keys = [] {
        std::vector<std::string> keys;
        for (const KeyRule& rule : KeyRules()) keys.emplace_back(rule.key);
        return keys;
    }();
    return s_keys;
}

GlobalParamsBuild BuildGlobalParams(const TableDict<GlobalTableDataItem>& rows) {
    GlobalParamsBuild build;
    std::unordered_map<std::string, const GlobalTableDataItem*> byKey;
    for (const GlobalTableDataItem& row : rows) {
        // emplace keeps the first row of a key. If rows 3 and 9 share one, the error carries Id 9
        // and names row 3. This covers keys without a rule too, which are otherwise ignored.
        auto [it, added] = byKey.emplace(row.Key, &row);
        if (!added) {
            build.Errors.push_back(
                {row.Key, row.Id,
                 fmt::format("key \"{}\" repeats the key of row Id={}", row.Key, it->second->Id)});
        }
    }
    GlobalParams params;
    for (const KeyRule& rule : KeyRules()) {
        auto it = byKey.find(rule.key);
        if (it == byKey.end()) {
            build.Errors.push_back({rule.key, 0, fmt::format("key \"{}\" is missing", rule.key)});
            continue;
        }
        const GlobalTableDataItem& row = *it->second;
        // Has to come before parsing, since both parsers reject blank text; a key whose row is
        // absent is still an error.
        if (IsBlankText(row.Value)) continue;  // no value: 0
        bool ok = false;
        if (rule.parse == Parse::Decimal) {
            float v = 0;
            ok = ParseDecimalNumber(row.Value, v);
            if (ok) params.*std::get<float GlobalParams::*>(rule.field) = v;
        } else {
            int v = 0;
            ok = ParseWholeNumber(row.Value, v);
            if (ok && rule.parse == Parse::Integer)
                params.*std::get<int GlobalParams::*>(rule.field) = v;
            if (ok && rule.parse == Parse::IntegerAsFloat)
                params.*std::get<float GlobalParams::*>(rule.field) = static_cast<float>(v);
        }
        if (!ok) {
            const char* wanted =
                rule.parse == Parse::Decimal ? "a decimal number" : "a whole number";
            build.Errors.push_back(
                {rule.key, row.Id,
                 fmt::format("value \"{}\" of key \"{}\" is not {}", row.Value, rule.key, wanted)});
        }
    }
    // All or nothing: a single error leaves Params at its zero defaults, even though other values
    // parsed.
    if (build.Ok()) build.Params = params;
    return build;
}

}  // namespace Nimbra

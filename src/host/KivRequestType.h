/*
 * Gives names to the integer types sent over the host link and turns a type back into its name for
 * display. Everything here is constexpr and holds no state.
 */
#pragma once
// The request types the host's bridge class understands. KivSdkMgr sends them;
// tests and host stand-ins read them.

#include <cstdint>
#include <string_view>

namespace Nimbra::KivRequestType {

// The values reach the host unchanged as the first argument of HostChannel::Invoke, so a number
// changed here must change on the host's side too. They also serve as keys for stored callbacks,
// so no two constants may share a value.
inline constexpr int32_t Withdraw = 10003;
inline constexpr int32_t MissionRp = 10004;
inline constexpr int32_t LevelupRp = 10005;
inline constexpr int32_t EraseRp = 10006;
inline constexpr int32_t Task = 10007;
inline constexpr int32_t Wheel = 10008;
inline constexpr int32_t Sign = 10009;
// The numbers have gaps, here from 10009 to 10011, so a type cannot be worked out by counting.
inline constexpr int32_t FreeRp = 10011;
inline constexpr int32_t TLB = 10012;
inline constexpr int32_t FloatBox = 10013;
inline constexpr int32_t Egg = 10014;
inline constexpr int32_t CashTask = 10015;
inline constexpr int32_t Deposit = 10016;
inline constexpr int32_t Setting = 10017;
inline constexpr int32_t Dp = 10018;
inline constexpr int32_t BubbleRp = 10019;
inline constexpr int32_t Rank = 10023;
inline constexpr int32_t VideoAd = 20001;
inline constexpr int32_t UserInfo = 20002;
inline constexpr int32_t NewbeeDp = 20003;
inline constexpr int32_t UserData = 20005;  // saving and loading; the "eval" value tells them apart
inline constexpr int32_t TaskAward = 30001;

// The constant's name ("VideoAd"), or "" for an unknown type; for the state dump.
constexpr std::string_view Name(int32_t type) {
    // A constant added above needs its own case here, or its name comes back empty. Two constants
    // with the same value would not compile, since case labels must differ. The returned views
    // point to string literals and stay valid for the whole run.
    switch (type) {
        case Withdraw:
            return "Withdraw";
        case MissionRp:
            return "MissionRp";
        case LevelupRp:
            return "LevelupRp";
        case EraseRp:
            return "EraseRp";
        case Task:
            return "Task";
        case Wheel:
            return "Wheel";
        case Sign:
            return "Sign";
        case FreeRp:
            return "FreeRp";
        case TLB:
            return "TLB";
        case FloatBox:
            return "FloatBox";
        case Egg:
            return "Egg";
        case CashTask:
            return "CashTask";
        case Deposit:
            return "Deposit";
        case Setting:
            return "Setting";
        case Dp:
            return "Dp";
        case BubbleRp:
            return "BubbleRp";
        case Rank:
            return "Rank";
        case VideoAd:
            return "VideoAd";
        case UserInfo:
            return "UserInfo";
        case NewbeeDp:
            return "NewbeeDp";
        case UserData:
            return "UserData";
        case TaskAward:
            return "TaskAward";
        // A number without a constant, such as 10010, ends here.
        default:
            return "";
    }
}

}  // namespace Nimbra::KivRequestType

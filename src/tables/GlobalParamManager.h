#pragma once
// The game's tuning values from "TableGlobal" as typed, read-only properties
// (a single instance, built on first use and never rebuilt). Read by the cat
// economy, the yard and the panels. When "TableGlobal" isn't loaded yet, the
// first use loads it at once. A missing key, a repeated key or a value that
// doesn't parse is a configuration error: it is logged, IsValid() is false,
// Error() says what is wrong, and every property reads 0.

#include <string>

#include "core/Singleton.h"
#include "tables/GlobalParams.h"

namespace Nimbra {

class GlobalParamManager : public Singleton<GlobalParamManager> {
public:
    static constexpr const char* TAG = "GlobalParamManager";

    bool IsValid() const { return _valid; }
    // Empty when valid; else one line per problem, for a developer or a message box.
    const std::string& Error() const { return _error; }
    const GlobalParams& Params() const { return _params; }

    int Lucky_Wheel_Day_Free_Num() const { return _params.Lucky_Wheel_Day_Free_Num; }
    int Lucky_Wheel_Day_Video_Num() const { return _params.Lucky_Wheel_Day_Video_Num; }
    int Sky_Rp_Interval_S() const { return _params.Sky_Rp_Interval_S; }
    int Vip_Grade_Per_Video_Exp() const { return _params.Vip_Grade_Per_Video_Exp; }
    int Withdraw_Normal_Daily_Limit() const { return _params.Withdraw_Normal_Daily_Limit; }
    int Drawpoint_Daily_Limit() const { return _params.Drawpoint_Daily_Limit; }
    int Rmb_Redpoint_Exchange_Rate() const { return _params.Rmb_Redpoint_Exchange_Rate; }
    int Deposit_Video_Rate() const { return _params.Deposit_Video_Rate; }
    float Cat_Mouse_Per_Rp() const { return _params.Cat_Mouse_Per_Rp; }
    float Cat_Mouse_Num_Daily() const { return _params.Cat_Mouse_Num_Daily; }
    float Cat_Output_Interval_Sec() const { return _params.Cat_Output_Interval_Sec; }
    float Cat_Buy_Video_Rate() const { return _params.Cat_Buy_Video_Rate; }
    int Cattery_Slot_Num() const { return _params.Cattery_Slot_Num; }
    int Automerge_Time_Sec() const { return _params.Automerge_Time_Sec; }
    int Automerge_Count_Day() const { return _params.Automerge_Count_Day; }
    int Multiple_Time_Sec() const { return _params.Multiple_Time_Sec; }
    int Multiple_Count_Day() const { return _params.Multiple_Count_Day; }
    int Wild_Num() const { return _params.Wild_Num; }
    int Wild_Interval_Num() const { return _params.Wild_Interval_Num; }
    float Wild_Reward_Rate() const { return _params.Wild_Reward_Rate; }
    int Lucky_Spawn_Interval_Sec() const { return _params.Lucky_Spawn_Interval_Sec; }
    int Lucky_Stay_Interval_Sec() const { return _params.Lucky_Stay_Interval_Sec; }
    float Lucky_Reward_Gold_Rate() const { return _params.Lucky_Reward_Gold_Rate; }
    float Offline_Rate() const { return _params.Offline_Rate; }
    int Offline_Time_Min_Sec() const { return _params.Offline_Time_Min_Sec; }
    int Offline_Time_Max_Sec() const { return _params.Offline_Time_Max_Sec; }
    int Cash_Lottery_Cat_Merge_Num() const { return _params.Cash_Lottery_Cat_Merge_Num; }
    int Lucky_Rp_Cat_Merge_Num() const { return _params.Lucky_Rp_Cat_Merge_Num; }
    int Fish_Init_Num() const { return _params.Fish_Init_Num; }

private:
    friend class Singleton<GlobalParamManager>;
    GlobalParamManager();

    GlobalParams _params;
    bool _valid = false;
    std::string _error;
};

}  // namespace Nimbra

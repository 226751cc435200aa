#pragma once
// The typed tuning values of "TableGlobal" and how they are built from its
// rows: every key required, each value parsed as a whole number or a decimal.
// GlobalParamManager holds the game's one set; the table checker builds its own.

#include <string>
#include <vector>

#include "tables/GlobalTableDataItem.h"
#include "tables/TableDict.h"

namespace Nimbra {

struct GlobalParams {
    int Lucky_Wheel_Day_Free_Num = 0;
    int Lucky_Wheel_Day_Video_Num = 0;
    int Sky_Rp_Interval_S = 0;
    int Vip_Grade_Per_Video_Exp = 0;
    int Withdraw_Normal_Daily_Limit = 0;
    int Drawpoint_Daily_Limit = 0;
    int Rmb_Redpoint_Exchange_Rate = 0;
    int Deposit_Video_Rate = 0;
    float Cat_Mouse_Per_Rp = 0;
    float Cat_Mouse_Num_Daily = 0;
    float Cat_Output_Interval_Sec = 0;
    float Cat_Buy_Video_Rate = 0;
    int Cattery_Slot_Num = 0;
    int Automerge_Time_Sec = 0;
    int Automerge_Count_Day = 0;
    int Multiple_Time_Sec = 0;
    int Multiple_Count_Day = 0;
    int Wild_Num = 0;
    int Wild_Interval_Num = 0;
    float Wild_Reward_Rate = 0;
    int Lucky_Spawn_Interval_Sec = 0;
    int Lucky_Stay_Interval_Sec = 0;
    float Lucky_Reward_Gold_Rate = 0;
    float Offline_Rate = 0;
    int Offline_Time_Min_Sec = 0;
    int Offline_Time_Max_Sec = 0;
    int Cash_Lottery_Cat_Merge_Num = 0;
    int Lucky_Rp_Cat_Merge_Num = 0;
    int Fish_Init_Num = 0;
};

// One problem with "TableGlobal": the key, the row (0 when the key is missing)
// and a readable message.
struct GlobalParamError {
    std::string Key;
    int Id = 0;
    std::string Message;
};

struct GlobalParamsBuild {
    GlobalParams Params;  // all zero unless Errors is empty
    std::vector<GlobalParamError> Errors;
    bool Ok() const { return Errors.empty(); }
};

// The 29 keys in the order they are read.
const std::vector<std::string>& GlobalParamKeys();

// Builds the parameters from the table's rows. A missing key, a repeated key
// or a value that doesn't parse fails the build: every error is listed, and
// no parameter is kept. A value that is empty (JSON null, absent) reads as 0.
GlobalParamsBuild BuildGlobalParams(const TableDict<GlobalTableDataItem>& rows);

// Text parsing as the table's values use it; surrounding blanks allowed.
bool ParseWholeNumber(const std::string& text, int& out);      // optional sign, digits
bool ParseDecimalNumber(const std::string& text, float& out);  // "." as decimal point

}  // namespace Nimbra

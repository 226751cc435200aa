#pragma once
// The names under which records are saved (each is also the file name).
// Owners pass these to StorageHelper; the unused keys are kept so that save
// sets from the host that carry them keep their meaning.

namespace Nimbra {

struct LocalStorageKeys {
    static constexpr const char* TimerPrefKey = "TimerStorageData";
    static constexpr const char* SettingStoKey = "Setting";
    static constexpr const char* GoldStoKey = "Gold";
    static constexpr const char* CatStoKey = "Cat";
    static constexpr const char* TaskStoKey = "Task";
    static constexpr const char* FakeRankStoKey = "FakeRank";
    static constexpr const char* RedStoKey = "RedSto";
    static constexpr const char* ClientCurrencyStoKey = "ClientCurrency";
    static constexpr const char* ClientMissionRPStoKey = "ClientMissionRP";
    static constexpr const char* ClientNewbeeRPStoKey = "ClientNewbeeRP";
    static constexpr const char* ClientDailyLuckyWheelStoKey = "ClientDailyLuckyWheel";
    static constexpr const char* ClientDailyCashLotteryStoKey = "ClientDailyCashLottery";
    static constexpr const char* ClientDailyReceiveRPStoKey = "ClientDailyReceiveRP";
    static constexpr const char* ClientDailySkyRPStoKey = "ClientDailySkyRP";
    static constexpr const char* ClientDividendStoKey = "ClientDividend";
    static constexpr const char* ClientTlbCashTaskStoKey = "ClientTlbCashTask";
    static constexpr const char* ClientTlbDailyDrawStoKey = "ClientTlbDailyDraw";
    static constexpr const char* ClientTlbSignStoKey = "ClientTlbSign";
    static constexpr const char* ClientTlbSpecialDrawStoKey = "ClientTlbSpecialDraw";
};

}  // namespace Nimbra

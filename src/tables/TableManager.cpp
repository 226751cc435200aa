/*
 * Passes the static calls on to the one registry held by the singleton, which is set up when the
 * instance is constructed.
 */
#include "tables/TableManager.h"

#include "tables/GameTables.h"

namespace Nimbra {

// Registration has to precede loading, since a load of an unregistered type is refused.
TableManager::TableManager() {
    RegisterGameTables(_registry);
}

// Each co_await finishes before the next load starts. The list is written by hand, so a new record
// type must be added here as well as to AllTableTypes.
Engine::Routine TableManager::LoadAllTables() {
    co_await LoadTable<TaskTableDataItem>();
    co_await LoadTable<FakeRankNameTableDataItem>();
    co_await LoadTable<WithdrawTableDataItem>();
    co_await LoadTable<VipGradeTableDataItem>();
    co_await LoadTable<WheelTableDataItem>();
    co_await LoadTable<GlobalTableDataItem>();
    co_await LoadTable<AwardTableDataItem>();
    co_await LoadTable<CatTableDataItem>();
    co_await LoadTable<TransTableDataItem>();
    co_await LoadTable<CatteryTableDataItem>();
    co_await LoadTable<HelpTableDataItem>();
    co_await LoadTable<GuideTableDataItem>();
}

void TableManager::LoadAllTablesSync() {
    LoadGameTablesSync(Instance()._registry);
}

void TableManager::SetTextSource(TextSource source) {
    Instance()._registry.SetTextSource(std::move(source));
}

const std::vector<TableDataError>& TableManager::DataErrors() {
    return Instance()._registry.DataErrors();
}

}  // namespace Nimbra

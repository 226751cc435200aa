/*
 * Binds each record type to its table name in a TableRegistry, then loads them all. Registration
 * has to come first, because loading passes only the type and no name or folder.
 */
#include "tables/GameTables.h"

#include "tables/TableRecords.h"

namespace Nimbra {
namespace {

template <class T>
void Add(TableRegistry& registry, const char* tableName) {
    registry.Register<T>(TableConfigObject{tableName, "", "TableDatas"});
}

}  // namespace

void RegisterGameTables(TableRegistry& registry) {
    Add<TaskTableDataItem>(registry, "TableTask");
    Add<FakeRankNameTableDataItem>(registry, "TableFakeRankName");
    Add<WithdrawTableDataItem>(registry, "TableWithdraw");
    Add<VipGradeTableDataItem>(registry, "TableVipGrade");
    Add<WheelTableDataItem>(registry, "TableWheel");
    Add<GlobalTableDataItem>(registry, "TableGlobal");
    Add<AwardTableDataItem>(registry, "TableAward");
    Add<CatTableDataItem>(registry, "TableCat");
    Add<TransTableDataItem>(registry, "TableTrans");
    Add<CatteryTableDataItem>(registry, "TableCattery");
    Add<HelpTableDataItem>(registry, "TableHelp");
    Add<GuideTableDataItem>(registry, "TableGuide");
}

void LoadGameTablesSync(TableRegistry& registry) {
    // The lambda has no parameter to deduce T from, so ForEachTableType must name each type
    // explicitly; its order, not that of the Add calls, decides the load order.
    ForEachTableType([&]<class T>() { registry.LoadTableSync<T>(); });
}

}  // namespace Nimbra

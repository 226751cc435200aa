/*
 * Builds the tuning values once, in the constructor, and turns each problem into a log entry and a
 * line of error text instead of throwing.
 */
#include "tables/GlobalParamManager.h"

#include "core/KLog.h"
#include "tables/TableManager.h"

namespace Nimbra {

GlobalParamManager::GlobalParamManager() {
    if (!TableManager::GetTableItem<GlobalTableDataItem>(1))
        TableManager::LoadTableSync<GlobalTableDataItem>();
    if (!TableManager::IsTableLoaded<GlobalTableDataItem>()) {
        _error = "TableGlobal: the table could not be loaded";
        KLog::E(TAG, "Build; fail; " + _error);
        return;
    }
    GlobalParamsBuild build = BuildGlobalParams(*TableManager::GetTableDict<GlobalTableDataItem>());
    for (const GlobalParamError& e : build.Errors) {
        KLog::E(TAG, "Build; fail; key=" + e.Key + "; " + e.Message);
        if (!_error.empty()) _error += "\n";
        _error += "TableGlobal: " + e.Message;
    }
    _valid = build.Ok();
    // Copied even after errors: BuildGlobalParams fills Params only when there are none, so the
    // properties then read zero.
    _params = build.Params;
}

}  // namespace Nimbra

/*
 * Passes the step lookup straight to TableManager and keeps no rows itself.
 */
#include "ui/guide/GuideManager.h"

#include "tables/TableManager.h"

namespace Nimbra {

std::shared_ptr<const GuideTableDataItem> GuideManager::GetTableDataItem(int id) const {
    return TableManager::GetTableItem<GuideTableDataItem>(id);
}

}  // namespace Nimbra

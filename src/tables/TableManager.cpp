#include "tables/TableManager.h"

#include "tables/GameTables.h"

namespace Nimbra {

TableManager::TableManager() {
    RegisterGameTables(_registry);
    _registry.SetTextSource(DirectoryTextSource("assets"));
}

void TableManager::LoadAllTablesSync() {
    LoadGameTablesSync(Instance()._registry);
}

void TableManager::SetAssetsRoot(const std::string& root) {
    Instance()._registry.SetTextSource(DirectoryTextSource(root));
}

void TableManager::SetTextSource(TextSource source) {
    Instance()._registry.SetTextSource(std::move(source));
}

const std::vector<TableDataError>& TableManager::DataErrors() {
    return Instance()._registry.DataErrors();
}

}  // namespace Nimbra

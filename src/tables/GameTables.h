#pragma once
// The game's twelve table registrations: names and places of their texts.
// Used by TableManager and by the table checker.

#include "tables/TableRegistry.h"

namespace Nimbra {

// Registers the twelve record types, each under "TableDatas" in the
// built-in resource store.
void RegisterGameTables(TableRegistry& registry);

// Loads the twelve tables at once, one after another, in registration order.
void LoadGameTablesSync(TableRegistry& registry);

}  // namespace Nimbra

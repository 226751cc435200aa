#pragma once
// The game's registry of its twelve configuration tables (a single instance):
// loads them during boot or at once on demand and keeps their rows by Id for
// the rest of the run. Every caller goes through the static functions below.
// Main thread only.
//
//   if (auto cat = TableManager::GetTableItem<CatTableDataItem>(id)) use(cat->Lv);
//   for (const CatTableDataItem& row : *TableManager::GetTableDict<CatTableDataItem>()) ...
//   co_await TableManager::LoadAllTables();     // in a routine of the boot sequence

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/routine/Routine.h"
#include "tables/TableRecords.h"
#include "tables/TableRegistry.h"

namespace Nimbra {

class TableManager : public Singleton<TableManager> {
public:
    // A routine that loads the twelve tables across frames, strictly one after
    // another in registration order; the boot sequence waits for it.
    static Engine::Routine LoadAllTables();
    // A routine that loads T's table across frames (used by LoadAllTables).
    template <class T>
    static Engine::Routine LoadTable() {
        return Instance()._registry.LoadTable<T>();
    }
    // Loads the twelve tables at once, strictly one after another.
    static void LoadAllTablesSync();
    // Loads T's table at once (built-in text, or a package opened at once).
    // Logs and does nothing when T isn't registered or is loaded already.
    template <class T>
    static void LoadTableSync() {
        Instance()._registry.LoadTableSync<T>();
    }
    // Replaces T's rows with `list` (a repeated Id stops the caching).
    template <class T>
    static void CacheTable(std::vector<T> list) {
        Instance()._registry.CacheTable<T>(std::move(list));
    }
    // The row of T with that Id, or nullptr.
    template <class T>
    static std::shared_ptr<const T> GetTableItem(int id) {
        return Instance()._registry.GetTableItem<T>(id);
    }
    // All rows of T in table order; empty when the table isn't loaded.
    template <class T>
    static std::shared_ptr<const TableDict<T>> GetTableDict() {
        return Instance()._registry.GetTableDict<T>();
    }
    template <class T>
    static bool IsTableLoaded() {
        return Instance()._registry.IsLoaded<T>();
    }
    // The registration of T (nullptr for a type that isn't one of the twelve).
    template <class T>
    static const TableConfigObject* GetTableConfig() {
        return Instance()._registry.GetTableConfig<T>();
    }

    // Tables are read from the engine's resource store (Engine::Resources);
    // tests may read them from elsewhere instead.
    static void SetTextSource(TextSource source);

    // Data errors met while loading (bad text, wrong types, duplicate Ids),
    // for the boot flow or a developer to show.
    static const std::vector<TableDataError>& DataErrors();

    static TableRegistry& Registry() { return Instance()._registry; }

private:
    friend class Singleton<TableManager>;
    TableManager();

    TableRegistry _registry;
};

}  // namespace Nimbra

#pragma once
// The rows of the configuration tables by record type and Id, and how they are
// loaded: each registered type names where its text lies; a load parses it
// and keeps the rows for the rest of the run. TableManager holds the game's one
// registry; the table checker makes its own. Main thread only.
//
// Rows are handed out as shared, read-only data: a caller that keeps a row or
// a dict keeps it alive even if CacheTable later replaces the table.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resource/Resources.h"
#include "engine/routine/Routine.h"
#include "tables/AssetBundleManager.h"
#include "tables/BuiltinTextStore.h"
#include "tables/TableConfigObject.h"
#include "tables/TableDataError.h"
#include "tables/TableDict.h"
#include "tables/TableTextParser.h"

namespace Nimbra {

class TableRegistry {
public:
    static constexpr const char* TAG = "TableManager";

    // Where built-in texts come from: by default the engine's resource store;
    // tests and tools may read from elsewhere (see BuiltinTextStore.h).
    void SetTextSource(TextSource source) { _source = std::move(source); }

    template <class T>
    void Register(TableConfigObject config) {
        _configs.insert_or_assign(std::type_index(typeid(T)), std::move(config));
    }
    template <class T>
    bool IsRegistered() const {
        return _configs.count(std::type_index(typeid(T))) != 0;
    }
    // True once the type has rows cached (possibly none).
    template <class T>
    bool IsLoaded() const {
        return _tables.count(std::type_index(typeid(T))) != 0;
    }
    // The registration of T, or nullptr when T is not registered.
    template <class T>
    const TableConfigObject* GetTableConfig() const {
        auto it = _configs.find(std::type_index(typeid(T)));
        return it == _configs.end() ? nullptr : &it->second;
    }

    // Loads T's table at once: built-in text, or a package opened at once.
    template <class T>
    void LoadTableSync() {
        if (!BeginLoad<T>()) return;
        if (auto text = FetchTextSync(*GetTableConfig<T>())) LoadFromText<T>(*text);
    }

    // The same across frames, as a routine: the built-in text, or the package
    // (downloaded first when it isn't cached), is requested asynchronously and
    // waited for. Run it on a component or co_await it from a routine. The
    // registry must outlive it.
    template <class T>
    Engine::Routine LoadTable() {
        if (!BeginLoad<T>()) co_return;
        const TableConfigObject config = *GetTableConfig<T>();
        std::optional<std::string> text;
        if (config.BundleName.empty()) {
            if (_source) {
                co_await Engine::NextFrame{};
                text = _source(config.Url + "/" + config.TableName);
            } else {
                auto request = Engine::Resources::LoadAsync<Engine::TextAsset>(config.Url + "/" +
                                                                               config.TableName);
                // Awaited as a named pointer: no temporary in the co_await operand.
                const std::shared_ptr<Engine::AsyncOperation> operation = request;
                co_await operation;
                text = TextOf(request->asset());
                Engine::Resources::Unload(config.Url + "/" + config.TableName);
            }
        } else {
            const std::string location =
                AssetBundleManager::PackageLocation(config.Url, config.BundleName);
            if (!AssetBundleManager::GetAssetBundle(location))
                co_await AssetBundleManager::DownloadAssetBundle(location);
            auto bundle = AssetBundleManager::GetAssetBundle(location);
            if (!bundle) {
                LogMissingPackage(config.TableName);
            } else {
                auto request = bundle->LoadAsync<Engine::TextAsset>(config.TableName);
                // Awaited as a named pointer: no temporary in the co_await operand.
                const std::shared_ptr<Engine::AsyncOperation> operation = request;
                co_await operation;
                text = TextOf(request->asset());
            }
        }
        if (!text) co_return;
        // Another load may have finished while this one waited: keep its rows.
        if (IsLoaded<T>()) {
            LogAlreadyAdded(T::TypeName);
            co_return;
        }
        LoadFromText<T>(*text);
    }

    // The two checks every load makes first: T registered and not yet loaded.
    // Logs and returns false when the load must not go on.
    template <class T>
    bool BeginLoad() const {
        if (!IsRegistered<T>()) {
            LogNotRegistered(T::TypeName);
            return false;
        }
        if (IsLoaded<T>()) {
            LogAlreadyAdded(T::TypeName);
            return false;
        }
        return true;
    }

    // Parses `text` as T's rows and caches them; on a data error (recorded and
    // logged) the table stays as it was. Returns whether rows were cached.
    template <class T>
    bool LoadFromText(std::string_view text) {
        TableDataError error;
        auto rows = ParseTableText<T>(TableNameOf<T>(), text, error);
        if (!rows) {
            RecordParseError(std::move(error));
            return false;
        }
        CacheTable<T>(std::move(*rows));
        return true;
    }

    // Replaces T's rows with `list`, in order. A repeated Id is a data error
    // that stops the caching; the rows before it stay loaded.
    template <class T>
    void CacheTable(std::vector<T> list) {
        auto dict = std::make_shared<TableDict<T>>();
        dict->Reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int id = list[i].Id;
            if (!dict->Add(std::move(list[i]))) {
                RecordDuplicate(TableNameOf<T>(), static_cast<int>(i), id);
                break;
            }
        }
        _tables.insert_or_assign(std::type_index(typeid(T)),
                                 std::shared_ptr<const void>(std::move(dict)));
    }

    // The row of T with that Id, or nullptr (table not loaded, or no such row).
    template <class T>
    std::shared_ptr<const T> GetTableItem(int id) const {
        auto dict = LoadedDict<T>();
        if (!dict) return nullptr;
        const T* row = dict->Find(id);
        return row ? std::shared_ptr<const T>(dict, row) : nullptr;
    }

    // All rows of T in table order; an empty dict when the table isn't loaded
    // (IsLoaded tells the two apart). Never null.
    template <class T>
    std::shared_ptr<const TableDict<T>> GetTableDict() const {
        if (auto dict = LoadedDict<T>()) return dict;
        static const std::shared_ptr<const TableDict<T>> s_empty = std::make_shared<TableDict<T>>();
        return s_empty;
    }

    // Every data error met by loads since the registry was made (or cleared).
    const std::vector<TableDataError>& DataErrors() const { return _errors; }
    void ClearDataErrors() { _errors.clear(); }

    // The text of a registration at once, by the location rule; nullopt when
    // there is none (a missing package is logged).
    std::optional<std::string> FetchTextSync(const TableConfigObject& config) const;
    // Reads a built-in text resource through the text source.
    std::optional<std::string> ReadBuiltin(const std::string& path) const;

    template <class T>
    std::string TableNameOf() const {
        const TableConfigObject* config = GetTableConfig<T>();
        return config ? config->TableName : std::string(T::TypeName);
    }

    static std::optional<std::string> TextOf(const std::shared_ptr<const Engine::TextAsset>& asset);

    static void LogNotRegistered(std::string_view typeName);
    static void LogAlreadyAdded(std::string_view typeName);
    static void LogMissingPackage(const std::string& tableName);

private:
    template <class T>
    std::shared_ptr<const TableDict<T>> LoadedDict() const {
        auto it = _tables.find(std::type_index(typeid(T)));
        if (it == _tables.end()) return nullptr;
        return std::static_pointer_cast<const TableDict<T>>(it->second);
    }
    void RecordParseError(TableDataError error);
    void RecordDuplicate(const std::string& table, int row, int id);

    TextSource _source;
    std::unordered_map<std::type_index, TableConfigObject> _configs;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> _tables;
    std::vector<TableDataError> _errors;
};

}  // namespace Nimbra

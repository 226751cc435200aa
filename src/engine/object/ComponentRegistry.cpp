/*
 * Keeps component types in two tables: the one by name owns the entries, the one by C++ type only
 * points at them. Add and Unregister must change both together, or a type lookup could reach a
 * freed entry.
 */
#include "engine/object/ComponentRegistry.h"

#include <unordered_map>

namespace Engine {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
Registry& Get() {
    static Registry s_registry;
    return s_registry;
}
}  // namespace

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
    Registry& r = Get();
    // Clears the type link of the entry about to be replaced.
    Unregister(name);
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    ComponentType& ref = *entry;
    r.byType[type] = &ref;
    r.byName[std::move(name)] = std::move(entry);
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Registry& r = Get();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

ComponentType* ComponentRegistry::Find(std::type_index type) {
    Registry& r = Get();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void ComponentRegistry::Unregister(std::string_view name) {
    Registry& r = Get();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return;
    auto t = r.byType.find(it->second->type);
    // The link may belong to a newer entry: with one type registered as A and then B, removing A
    // leaves it pointing at B.
    if (t != r.byType.end() && t->second == it->second.get()) r.byType.erase(t);
    r.byName.erase(it);
}

}  // namespace Engine

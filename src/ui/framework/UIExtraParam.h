#pragma once
// Typed parameters from the code that opens a panel to the panel: values are
// kept per type and key, so one key may hold an int and a float side by
// side. A key is stored once per type (a second store is an error and keeps
// the first value); a set is Reset before it is filled again. Sets come from
// a static pool (GetInstance) and their inner maps from the shared pool of
// string-keyed maps, so sets and maps are reused; the entries themselves
// (and string or callback values) are still allocated per put.
//
// Ownership: whoever opens a panel with a set hands it over (moves the
// unique_ptr); the panel owns its current set (UIBase.h). Main thread only.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pool/CollectionPool.h"

namespace Nimbra {

class UIExtraParam {
public:
    using Callback = std::function<void()>;
    using InnerPool = DictionaryPool<std::string, std::any>;
    using Inner = InnerPool::Element;

    UIExtraParam() = default;
    ~UIExtraParam();
    UIExtraParam(const UIExtraParam&) = delete;
    UIExtraParam& operator=(const UIExtraParam&) = delete;

    // An empty set from the pool of sets.
    static std::unique_ptr<UIExtraParam> GetInstance();
    // Resets `param` and gives it back to the pool; nothing for null.
    static void Release(std::unique_ptr<UIExtraParam> param);

    // Stores `val` under its type and `key`. An empty callback (or a null
    // pointer) is ignored; a key the type already holds is an error (logged)
    // and the first value stays.
    template <class T>
    void PutExtra(const std::string& key, T val);
    void PutExtra(const std::string& key, const char* val) { PutExtra(key, std::string(val)); }

    // The value stored under type T and `key`; T's default (0, 0.0, false,
    // "", an empty callback) when none.
    template <class T>
    T GetExtra(const std::string& key) const;
    template <class T>
    bool HasExtra(const std::string& key) const;

    // Empties every inner map and gives it back to its pool, then forgets them.
    void Reset();
    bool empty() const { return _extraDict.empty(); }

private:
    template <class T>
    static bool IsNull(const T& val);
    const std::unordered_map<std::string, std::any>* Find(std::type_index type) const;
    std::unordered_map<std::string, std::any>& Get(std::type_index type);
    static void ReportDuplicate(const std::string& key, const char* typeName);
    template <class T>
    static const char* TypeName();

    std::vector<std::pair<std::type_index, Inner>> _extraDict;
};

template <class T>
bool UIExtraParam::IsNull(const T& val) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return val == nullptr;
    else if constexpr (requires { static_cast<bool>(val); } && !std::is_arithmetic_v<T>)
        return !static_cast<bool>(val);  // callbacks, smart pointers
    else
        return false;
}

template <class T>
const char* UIExtraParam::TypeName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, std::string>) return "string";
    if constexpr (std::is_same_v<T, Callback>) return "callback";
    return typeid(T).name();
}

template <class T>
void UIExtraParam::PutExtra(const std::string& key, T val) {
    static_assert(!std::is_same_v<T, double>, "parameters hold float, not double");
    if constexpr (std::is_invocable_v<T&> && !std::is_same_v<T, Callback>) {
        // Lambdas and functions are kept as the one callback type panels read.
        PutExtra<Callback>(key, Callback(std::move(val)));
    } else {
        if (IsNull(val)) return;
        auto& inner = Get(typeid(T));
        if (inner.contains(key)) {
            ReportDuplicate(key, TypeName<T>());
            return;
        }
        inner.emplace(key, std::move(val));
    }
}

template <class T>
T UIExtraParam::GetExtra(const std::string& key) const {
    const auto* inner = Find(typeid(T));
    if (!inner) return T{};
    auto it = inner->find(key);
    if (it == inner->end()) return T{};
    return std::any_cast<const T&>(it->second);
}

template <class T>
bool UIExtraParam::HasExtra(const std::string& key) const {
    const auto* inner = Find(typeid(T));
    return inner && inner->contains(key);
}

}  // namespace Nimbra

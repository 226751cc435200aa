#pragma once
// Component types by name, with the fields a template may set. A type is
// registered once, typically from its module's registration function:
//
//   Engine::ComponentRegistry::Register<CatActor>("CatActor")
//       .Field("speed", &CatActor::speed)           // numbers, strings, bools, enums,
//       .Field("body", &CatActor::body)             // Vector2/3, Color, json;
//       .Field("target", &CatActor::target);        // Handle<GameObject> / Handle<T>
//                                                   // and vectors of them: paths
//                                                   // relative to the template root
//   .Field("sprite", [](CatActor& c, const nlohmann::json& v, Engine::FieldContext& ctx) {...})
//
// Registration from a static initialiser in a static library may be dropped
// by the linker; prefer an explicit call made at start-up. Registering a name
// twice replaces the entry (tests re-register freely). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/JsonMath.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace Engine {

// What a field setter may use while a template is being built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at `path` relative to the template root ("" or "." = the root); null when absent.
    virtual GameObject* Resolve(std::string_view path) = 0;
    // Runs `fn` after the whole tree is built (references to later objects).
    virtual void Defer(std::function<void()> fn) = 0;
    // Reports a data error for this field; the instantiation fails.
    virtual void Fail(std::string message) = 0;
};

using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;  // adds one to the object, returns it
    std::map<std::string, FieldSetter, std::less<>> fields;
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class U>
struct IsHandle<Handle<U>> : std::true_type {
    using Target = U;
};
template <class T>
struct IsHandleVector : std::false_type {};
template <class U>
struct IsHandleVector<std::vector<Handle<U>>> : std::true_type {
    using Target = U;
};

// The referenced object or, for a component type, its first component of that type.
template <class U>
U* ResolveTarget(GameObject* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<U, GameObject>)
        return o;
    else
        return o->GetComponent<U>();
}

template <class U>
void SetHandleField(Handle<U>& field, const nlohmann::json& v, FieldContext& ctx) {
    if (v.is_null()) {
        field.Reset();
        return;
    }
    if (!v.is_string()) {
        ctx.Fail("reference must be a path string");
        return;
    }
    std::string path = v.get<std::string>();
    ctx.Defer([&field, path, &ctx] {
        U* target = ResolveTarget<U>(ctx.Resolve(path));
        if (!target) ctx.Fail("reference not found; path=" + path);
        field = target;
    });
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : _type(type) {}

    // `member` may belong to T or to one of its bases.
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        _type.fields[std::move(name)] = [member](Component& c, const nlohmann::json& v,
                                                 FieldContext& ctx) {
            M& field = static_cast<C&>(static_cast<T&>(c)).*member;
            if constexpr (detail::IsHandle<M>::value) {
                detail::SetHandleField(field, v, ctx);
            } else if constexpr (detail::IsHandleVector<M>::value) {
                using U = typename detail::IsHandleVector<M>::Target;
                if (!v.is_array()) return ctx.Fail("references must be an array of paths");
                field.assign(v.size(), Handle<U>{});
                for (std::size_t i = 0; i < v.size(); ++i)
                    detail::SetHandleField(field[i], v[i], ctx);
            } else {
                try {
                    field = v.get<M>();
                } catch (const nlohmann::json::exception& e) {
                    ctx.Fail(std::string("bad value: ") + e.what());
                }
            }
        };
        return *this;
    }

    TypeBuilder& Field(std::string name,
                       std::function<void(T&, const nlohmann::json&, FieldContext&)> setter) {
        _type.fields[std::move(name)] =
            [setter = std::move(setter)](Component& c, const nlohmann::json& v, FieldContext& ctx) {
                setter(static_cast<T&>(c), v, ctx);
            };
        return *this;
    }

    // Takes over the fields of an already registered base type.
    TypeBuilder& Inherit(std::string_view baseName);

private:
    ComponentType& _type;
};

class ComponentRegistry {
public:
    template <class T>
    static TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Add(std::move(name), typeid(T));
        type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
        return TypeBuilder<T>(type);
    }
    static const ComponentType* Find(std::string_view name);
    static ComponentType* Find(std::type_index type);
    static void Unregister(std::string_view name);

private:
    static ComponentType& Add(std::string name, std::type_index type);
};

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Inherit(std::string_view baseName) {
    if (const ComponentType* base = ComponentRegistry::Find(baseName))
        for (const auto& [k, v] : base->fields) _type.fields.emplace(k, v);
    return *this;
}

}  // namespace Engine

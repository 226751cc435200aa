#pragma once
// Template field setter for an enum written as its name ("Center",
// "Filled"): an unknown name fails the instantiation with the names allowed.
// Used by the extension types' registrations.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/ComponentRegistry.h"

namespace Engine {

template <class T, class E>
std::function<void(T&, const nlohmann::json&, FieldContext&)> EnumField(
    E T::*member, std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, E>> table(names.begin(), names.end());
    return [member, table](T& c, const nlohmann::json& v, FieldContext& ctx) {
        std::string name = v.is_string() ? v.get<std::string>() : "";
        for (const auto& [n, e] : table)
            if (n == name) {
                c.*member = e;
                return;
            }
        std::string allowed;
        for (const auto& [n, e] : table) allowed += (allowed.empty() ? "" : ", ") + n;
        ctx.Fail("unknown value \"" + name + "\"; allowed: " + allowed);
    };
}

}  // namespace Engine

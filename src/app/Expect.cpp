/*
 * Checks one parsed `expect` line and answers with an empty string when it holds or a full message
 * when it does not. CheckExpect gets the actual value as JSON, either by pointer from a whole
 * collected dump or through Field from the description of one object. ValueMatches then compares
 * it with the script's text by the type of the dumped value, not by how the text looks. Nothing is
 * kept between calls, so a later check sees the game as it is then.
 */
#include "app/Expect.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/debug/StateDump.h"
#include "engine/object/GameObject.h"

namespace Nimbra::App {
namespace {

using nlohmann::json;

// The unsigned char parameter matters: toupper is undefined for negative values, which a plain
// char can hold.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

bool IsColorText(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](unsigned char ch) { return std::isxdigit(ch) != 0; });
}

// from_chars takes no leading plus, so it is stepped over first. The whole text must be used up,
// so "3px" is no number, and "inf" or "nan", which from_chars does read, are turned down as well.
std::optional<double> Number(const std::string& s) {
    double v = 0;
    const char* first = s.data();
    if (!s.empty() && s.front() == '+') ++first;
    auto r = std::from_chars(first, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string Shown(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Dumped floats carry their binary noise (0.100000001); show what was meant.
    if (value.is_number_float()) return fmt::format("{:.7g}", value.get<double>());
    return value.dump();
}

// The value of `key` on a described object; null with `error` set when it has none.
std::optional<json> Field(const json& object, const std::string& key, std::string& error) {
    // Tests for the member before indexing, because [] on a const json must not be given a key
    // that is absent.
    auto axis = [&](const char* name, int index) -> std::optional<json> {
        if (!object.contains(name)) {
            error = fmt::format("has no {} (not a UI element)", name);
            return std::nullopt;
        }
        return object[name][index];
    };
    if (key == "x") return object["position"][0];
    if (key == "y") return object["position"][1];
    if (key == "anchoredX") return axis("anchoredPosition", 0);
    if (key == "anchoredY") return axis("anchoredPosition", 1);
    if (key == "active" || key == "activeInHierarchy" || key == "layer" || key == "childCount" ||
        key == "name")
        return object[key];
    // Has to be a named local: `components` is a reference and may be bound to it for the rest of
    // the function.
    const json empty = json::array();
    const json& components = object.contains("components") ? object["components"] : empty;
    // With Type.field the first component of that type decides. If it lacks the field the lookup
    // fails there, even when a second component of the same type has it.
    if (std::size_t dot = key.find('.'); dot != std::string::npos) {
        const std::string type = key.substr(0, dot);
        const std::string field = key.substr(dot + 1);
        for (const json& c : components) {
            if (c["type"] != type) continue;
            if (c.contains(field)) return c[field];
            error = fmt::format("its {} has no field '{}'", type, field);
            return std::nullopt;
        }
        error = fmt::format("has no component {}", type);
        return std::nullopt;
    }
    for (const json& c : components)
        if (c.contains(key)) return c[key];
    error = fmt::format("has no component with '{}'", key);
    return std::nullopt;
}

}  // namespace

bool ValueMatches(const json& actual, const std::string& expected) {
    switch (actual.type()) {
        case json::value_t::string: {
            const std::string& s = actual.get_ref<const std::string&>();
            // Both sides must look like colours, otherwise the strings are compared exactly. A
            // missing alpha means opaque: "#ff8800" becomes "#FF8800FF" and so matches a dumped
            // "#FF8800FF".
            if (IsColorText(s) && IsColorText(expected)) {
                std::string want = Upper(expected);
                if (want.size() == 7) want += "FF";
                return Upper(s) == want;
            }
            return s == expected;
        }
        case json::value_t::boolean:
            return expected == (actual.get<bool>() ? "true" : "false");
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            auto want = Number(expected);
            if (!want) return false;
            const double got = actual.get<double>();
            // The tolerance is absolute up to 1 and relative above it: 0.5 may be off by 0.0001,
            // 20000 by 2.
            return std::abs(got - *want) <= 1e-4 * std::max(1.0, std::abs(*want));
        }
        case json::value_t::null:
            return expected == "null";
        default: {
            // Parsing without exceptions gives a discarded value for bad JSON, which counts as no
            // match. Numbers inside arrays and objects are compared exactly, without the tolerance
            // used above.
            json want = json::parse(expected, nullptr, /*allow_exceptions=*/false);
            return !want.is_discarded() && want == actual;
        }
    }
}

std::string CheckExpect(const ScriptCommand& c) {
    if (c.first.starts_with(kStatePrefix)) {
        const std::string pointer = c.first.substr(kStatePrefix.size());
        json dump = Engine::StateDump::Collect();
        // Building the pointer throws when its syntax is bad; the catch turns that into a failed
        // line instead of ending the run.
        try {
            json::json_pointer at(pointer);
            if (!dump.contains(at)) return fmt::format("expect {}: no such value", c.first);
            const json& actual = dump.at(at);
            if (ValueMatches(actual, c.value)) return "";
            return fmt::format("expect {}: is '{}', expected '{}'", c.first, Shown(actual),
                               c.value);
        } catch (const json::exception& e) {
            return fmt::format("expect {}: bad pointer ({})", c.first, e.what());
        }
    }
    const Engine::GameObject* o = Engine::GameObject::FindAny(c.first);
    // Answered before the null check below, since a missing object is just what `exists false`
    // hopes for.
    if (c.key == "exists") {
        const bool want = c.value == "true";
        if ((o != nullptr) == want) return "";
        return fmt::format("expect {} exists: is '{}', expected '{}'", c.first,
                           o ? "true" : "false", c.value);
    }
    if (!o) return fmt::format("expect {} {}: no object at path={}", c.first, c.key, c.first);
    std::string error;
    auto actual = Field(Engine::StateDump::DescribeObject(*o, false), c.key, error);
    if (!actual) return fmt::format("expect {} {}: the object {}", c.first, c.key, error);
    if (ValueMatches(*actual, c.value)) return "";
    return fmt::format("expect {} {}: is '{}', expected '{}'", c.first, c.key, Shown(*actual),
                       c.value);
}

}  // namespace Nimbra::App

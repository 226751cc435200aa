#pragma once
// Checked reads of record members from save texts, which may come from the
// host and so from anywhere: an integer member takes only a JSON number that
// is a whole value inside its type's range (nlohmann's own conversion of an
// out-of-range number is undefined behaviour); everything else reads as
// nlohmann's get<T>. A value that cannot be read throws, and save storage
// then treats the text as damaged. Used by NIMBRA_STORAGE_RECORD and by
// records that write their own from_json.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Nimbra::StorageJson {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
T Get(const nlohmann::ordered_json& v, const char* name) {
    if constexpr (IsVector<T>::value) {
        if (!v.is_array()) throw std::invalid_argument(std::string(name) + " is not a list");
        T out;
        out.reserve(v.size());
        for (const auto& item : v) out.push_back(Get<typename T::value_type>(item, name));
        return out;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (Limits::is_signed) {
                if (i >= static_cast<std::int64_t>(Limits::min()) &&
                    i <= static_cast<std::int64_t>(Limits::max()))
                    return static_cast<T>(i);
            } else if (i >= 0 &&
                       static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(Limits::max())) {
                return static_cast<T>(i);
            }
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // 2^63 and 2^64 are exact doubles; the bounds are checked before converting.
            if (std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(Limits::min()) &&
                d < std::ldexp(1.0, Limits::digits))
                return static_cast<T>(d);
        } else {
            throw std::invalid_argument(std::string(name) + " is not a number");
        }
        throw std::out_of_range(std::string(name) + " is out of range");
    } else {
        return v.get<T>();
    }
}

// Reads member `name` into `field` when present (JSON null counts as absent).
template <class T>
void Member(const nlohmann::ordered_json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it != json.end() && !it->is_null()) field = Get<T>(*it, name);
}

// True when `text` opens more than `limit` arrays or objects inside each
// other. Checked before parsing texts from outside (save files, host save
// sets): the parser recurses per level, so a deep text could exhaust the stack.
inline bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Deepest nesting accepted in a save text: records are two levels deep.
inline constexpr int kMaxDepth = 32;

// A record must be a JSON object.
inline void RequireObject(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw std::invalid_argument("record is not a JSON object");
}

}  // namespace Nimbra::StorageJson

/*
 * Converts the math types to and from JSON through nlohmann's to_json/from_json lookup. Writers
 * emit arrays; readers take arrays or objects through At, and colours may also be hex strings.
 */
#include "engine/math/JsonMath.h"

#include <cstdio>
#include <string>

namespace Engine {

namespace {
using nlohmann::json;

// The fallback covers a missing element only; one that is present but not a number makes get
// throw. So [5] read as a Vector2 is (5, 0).
float At(const json& j, std::size_t i, const char* key, float fallback) {
    if (j.is_array()) return i < j.size() ? j[i].get<float>() : fallback;
    if (j.is_object()) return j.contains(key) ? j.at(key).get<float>() : fallback;
    throw json::type_error::create(302, "expected an array or an object", &j);
}

Color ParseHex(const std::string& s, const json& j) {
    unsigned v = 0;
    std::size_t n = s.size();
    if ((n != 7 && n != 9) || s[0] != '#' || std::sscanf(s.c_str() + 1, "%x", &v) != 1)
        throw json::type_error::create(302, "colour must be #RRGGBB or #RRGGBBAA", &j);
    // Shifts six digits up to make room for an opaque alpha: #FF8000 becomes 0xFF8000FF, which is
    // red 1, green 128/255, blue 0, alpha 1.
    if (n == 7) v = (v << 8) | 0xFFu;
    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
            (v & 0xFF) / 255.0f};
}
}  // namespace

void to_json(json& j, const Vector2& v) {
    j = json::array({v.x, v.y});
}
void from_json(const json& j, Vector2& v) {
    v = {At(j, 0, "x", 0), At(j, 1, "y", 0)};
}
void to_json(json& j, const Vector3& v) {
    j = json::array({v.x, v.y, v.z});
}
void from_json(const json& j, Vector3& v) {
    v = {At(j, 0, "x", 0), At(j, 1, "y", 0), At(j, 2, "z", 0)};
}
void to_json(json& j, const Color& c) {
    j = json::array({c.r, c.g, c.b, c.a});
}
void from_json(const json& j, Color& c) {
    if (j.is_string()) {
        c = ParseHex(j.get<std::string>(), j);
        return;
    }
    // Missing channels become 1, so [1, 0, 0] is opaque red.
    c = {At(j, 0, "r", 1), At(j, 1, "g", 1), At(j, 2, "b", 1), At(j, 3, "a", 1)};
}
void to_json(json& j, const Rect& r) {
    j = json::array({r.x, r.y, r.width, r.height});
}
void from_json(const json& j, Rect& r) {
    r = {At(j, 0, "x", 0), At(j, 1, "y", 0), At(j, 2, "width", 0), At(j, 3, "height", 0)};
}

}  // namespace Engine

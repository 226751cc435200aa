#pragma once
// JSON forms of the math types, as templates and scene files write them:
// a vector is [x, y] / [x, y, z] or {"x":..,"y":..}; a colour is [r, g, b(, a)]
// in 0..1 or "#RRGGBB(AA)". Reading a malformed value throws
// nlohmann::json::exception (callers turn it into a data error).

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace Engine {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

}  // namespace Engine

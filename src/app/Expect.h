#pragma once
// The script's `expect` lines, checked against the live game between frames:
// `expect PATH KEY VALUE` reads a value of the scene object at PATH as the
// state dump shows it (StateDump::DescribeObject), `expect state:/POINTER
// VALUE` reads any value of the whole dump by JSON pointer. Used by the Driver.
//
// Keys: exists (true/false), active, activeInHierarchy, layer, childCount,
// x and y (world position), anchoredX and anchoredY (UI position), and any
// field of a component: text, value, fill, color, sprite, alpha,
// interactable, enabled, ... from the first component that has it, or
// Type.field (Button.enabled) from the first component of that type.
// Numbers match within a small tolerance, colours as #RRGGBB or #RRGGBBAA in
// any case, arrays and objects as JSON, anything else as written.

#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"

namespace Nimbra::App {

// Empty when the line holds; otherwise what was found instead.
std::string CheckExpect(const ScriptCommand& command);

// True when `actual` (a dumped value) reads as `expected` (as written in a script).
bool ValueMatches(const nlohmann::json& actual, const std::string& expected);

}  // namespace Nimbra::App

#pragma once
// Checked JSON for the host link: reading reply texts without exceptions (each
// failure logged under the handler's name, returned as none) and writing
// compact texts that never throw. Used by KivSdkMgr.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Nimbra::HostJson {

// Deepest nesting of arrays and objects a reply may have. Replies are a few
// levels deep; far deeper texts would exhaust the stack when written back out.
inline constexpr int MaxDepth = 64;

// The parsed reply, or none (logged) when `text` is not valid JSON or nests
// deeper than MaxDepth.
std::optional<nlohmann::json> Parse(std::string_view handler, std::string_view text);

// `obj[key]` when `obj` is an object holding it; else none (logged).
const nlohmann::json* Member(std::string_view handler, const nlohmann::json& obj,
                             std::string_view key);

// `obj[key]` as a 32-bit integer; none (logged) when absent, not an integral
// JSON number, or out of range.
std::optional<int32_t> Int(std::string_view handler, const nlohmann::json& obj,
                           std::string_view key);

// `obj[key]` as a string; none (logged) when absent or not a JSON string.
std::optional<std::string> String(std::string_view handler, const nlohmann::json& obj,
                                  std::string_view key);

// Compact JSON text of `value`; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const nlohmann::json& value);
std::string Dump(const nlohmann::ordered_json& value);

}  // namespace Nimbra::HostJson

/*
 * Turns reply texts into checked values and requests into text. Parse gives the whole document,
 * Member finds one key in it, and Int and String go through Member before they test the value's
 * type. Each failure is logged where it is found and comes back as none, so a caller can stop at
 * the first missing piece.
 */
#include "host/HostJson.h"

#include <limits>

#include <fmt/format.h>

#include "core/KLog.h"
#include "storage/StorageJson.h"

namespace Nimbra::HostJson {
namespace {

constexpr std::string_view kTag = "KivSdkMgr";

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view handler, std::string_view text) {
    // Tested on the raw text, so a reply that is too deep is refused before a tree is built from
    // it.
    if (StorageJson::NestsDeeperThan(text, MaxDepth)) {
        KLog::E(kTag, fmt::format("{}; reply nests too deep; maxDepth={}", handler, MaxDepth));
        return std::nullopt;
    }
    // The last argument turns exceptions off: bad text yields a discarded value, which is tested
    // next.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        KLog::E(kTag, fmt::format("{}; reply is not valid JSON", handler));
        return std::nullopt;
    }
    return parsed;
}

const nlohmann::json* Member(std::string_view handler, const nlohmann::json& obj,
                             std::string_view key) {
    if (obj.is_object()) {
        auto it = obj.find(key);
        // The pointer leads into obj, so it is valid only while obj lives and is not changed.
        if (it != obj.end()) return &*it;
    }
    // A reply that is no object, such as an array, also ends here.
    KLog::E(kTag, fmt::format("{}; reply lacks a key; key={}", handler, key));
    return nullptr;
}

std::optional<int32_t> Int(std::string_view handler, const nlohmann::json& obj,
                           std::string_view key) {
    const nlohmann::json* value = Member(handler, obj, key);
    if (!value) return std::nullopt;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // This test comes first because is_number_integer is true for unsigned values too. 2147483647
    // passes, while 2147483648 fails the range check and is logged instead of wrapping to a
    // negative number. A value such as 3.0 is a float and matches neither branch.
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        if (v <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(v);
    } else if (value->is_number_integer()) {
        auto v = value->get<int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int32_t>(v);
    }
    KLog::E(kTag, fmt::format("{}; value is not a 32-bit integer; key={}", handler, key));
    return std::nullopt;
}

std::optional<std::string> String(std::string_view handler, const nlohmann::json& obj,
                                  std::string_view key) {
    const nlohmann::json* value = Member(handler, obj, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        KLog::E(kTag, fmt::format("{}; value is not a string; key={}", handler, key));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::string Dump(const nlohmann::json& value) {
    // The indent of -1 keeps the text on one line; the library's default error handler would throw
    // on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Nimbra::HostJson

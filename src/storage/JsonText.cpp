/*
 * Turns numbers and strings into JSON text at the end of the caller's buffer. Numbers are
 * formatted in a small stack array first; strings are scanned byte by byte against a class table
 * that picks copying, escaping or a handover to nlohmann. These functions write bare values;
 * commas, colons and braces come from Object and AppendValue in the header.
 */
#include "storage/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Nimbra::JsonText {

void AppendInt(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendUInt(std::string& out, std::uint64_t value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    // nlohmann's own shortest round-trip formatting, so the bytes match its dump.
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

namespace {

// What a byte needs inside a JSON string: nothing, an escape, or (outside
// ASCII) nlohmann's UTF-8 check.
enum : unsigned char { kPlain, kEscape, kWide };
// Indexed by the unsigned byte: 'a' is kPlain, '\n' kEscape, 0xC3 kWide.
constexpr auto kByteClass = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c >= 0x80 ? kWide : (c < 0x20 || c == '"' || c == '\\') ? kEscape : kPlain;
    return table;
}();

void AppendEscape(std::string& out, char c) {
    switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
            out.append(escape, sizeof escape);
        }
    }
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    // Taken before the opening quote: the wide path cuts back to here, because the dump brings its
    // own quotes and the whole text.
    const std::size_t start = out.size();
    out.push_back('"');
    // Runs of bytes that need no escape are copied whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byteClass = kByteClass[static_cast<unsigned char>(text[i])];
        if (byteClass == kPlain) continue;
        if (byteClass == kWide) {
            // nlohmann checks the UTF-8 and replaces what is invalid; let it.
            out.resize(start);
            out.append(nlohmann::json(std::string(text))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return;
        }
        // For a"b the quote at i = 1 copies a, appends \" and sets run to 2; the append after the
        // loop copies b.
        out.append(text.data() + run, i - run);
        AppendEscape(out, text[i]);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    out.push_back('"');
}

// The view points into the caller's buffer and holds until that buffer is written again.
std::string_view Object::Digits(char (&buffer)[24], std::int64_t value) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

}  // namespace Nimbra::JsonText

#pragma once
// Compact JSON text appended to a buffer the caller keeps, byte for byte what
// nlohmann's dump(-1, ' ', false, replace) writes for the same values, so a
// save can reuse its buffers instead of building a JSON tree per save. Save
// records write themselves with it (WriteJson, see StorageRecord.h); save
// storage writes its upload document and the host bridge its save request
// with it. Nothing here allocates once the buffer has grown, except a string
// holding bytes outside ASCII, which goes through nlohmann (rare: records are
// ASCII).

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Nimbra::JsonText {

void AppendInt(std::string& out, std::int64_t value);
void AppendUInt(std::string& out, std::uint64_t value);
// Shortest text that reads back as the same double ("1000.0", "1e+300");
// NaN and infinities become null, as nlohmann writes them.
void AppendDouble(std::string& out, double value);
// A quoted JSON string with the escapes nlohmann writes.
void AppendString(std::string& out, std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStringMap<std::map<K, V, C, A>> : std::is_convertible<const K&, std::string_view> {};

// The value as nlohmann writes it. Only the shapes save records use are
// accepted; any other type fails to compile rather than write other bytes.
template <class T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendInt(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUInt(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        AppendString(out, value);
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) out.push_back(',');
            first = false;
            AppendValue(out, item);
        }
        out.push_back(']');
    } else if constexpr (IsStringMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out.push_back(',');
            first = false;
            AppendString(out, key);
            out.push_back(':');
            AppendValue(out, item);
        }
        out.push_back('}');
    } else {
        static_assert(IsVector<T>::value, "no JSON text for this member type");
    }
}

// One JSON object: members in the order they are written, then End().
class Object {
public:
    explicit Object(std::string& out) : _out(out) { _out.push_back('{'); }

    void Key(std::string_view key) {
        if (!_first) _out.push_back(',');
        _first = false;
        AppendString(_out, key);
        _out.push_back(':');
    }
    template <class T>
    void Member(std::string_view key, const T& value) {
        Key(key);
        AppendValue(_out, value);
    }
    // An integer-keyed map as an object keyed by the integers' decimal texts
    // (nlohmann itself would write a list of pairs).
    template <std::integral K, class V>
    void IntKeyedMember(std::string_view key, const std::map<K, V>& dict) {
        Key(key);
        Object inner(_out);
        char digits[24];
        for (const auto& [k, v] : dict) {
            inner.Key(Digits(digits, k));
            AppendValue(_out, v);
        }
        inner.End();
    }
    void End() { _out.push_back('}'); }

private:
    static std::string_view Digits(char (&buffer)[24], std::int64_t value);

    std::string& _out;
    bool _first = true;
};

}  // namespace Nimbra::JsonText

/*
 * Turns JSON text into typed field values and reports mismatches as a TableDataError. ParseArray
 * produces the row array, IsRowObject checks one element, and a TableRowReader then serves as a
 * visitor whose overload is picked by the type of the target field. Reading goes on after a
 * failure, but the reader keeps the first error, so its Error() must be checked once the fields
 * are visited.
 */
#include "tables/TableTextParser.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Nimbra {
namespace {

using nlohmann::json;

// The library's type_name() says "number" for integers too, so they are told apart here for the
// messages.
std::string TypeOf(const json& v) {
    if (v.is_number_integer()) return "integer";
    if (v.is_number_float()) return "number";
    return v.type_name();
}

// A JSON number as an int32, or nullopt when it isn't a whole number in range.
std::optional<int> AsInt(const json& v) {
    // Unsigned values go first because is_number_integer() is true for them as well. Read as
    // int64, 18446744073709551615 would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    // The parser stores 5.0 as a float, so it ends here just as 2.5, strings and booleans do.
    return std::nullopt;
}

std::optional<float> AsFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is checked while the value is still a double, since narrowing one that a float
    // can't hold is undefined. Integers are accepted here too.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

const json* TableRowReader::Find(const char* key) const {
    auto it = _object.find(key);
    // Null counts as absent, so callers leave their target untouched. The pointer returned refers
    // into the row's JSON and lives only as long as it does.
    if (it == _object.end() || it->is_null()) return nullptr;
    return &*it;
}

void TableRowReader::Fail(const char* key, std::string message) {
    // Later errors are dropped; the stored one carries _id only if the Id was read before it.
    if (_error) return;
    _error = TableDataError{std::string(_table), _row, _id, key, std::move(message)};
}

void TableRowReader::operator()(const char* key, int& out) {
    const json* v = Find(key);
    if (!v) return;
    if (auto i = AsInt(*v)) {
        out = *i;
        // Remembered so that errors in fields read after it can name the record. The string_view
        // makes this a comparison of text, not of pointers.
        if (std::string_view(key) == "Id") _id = out;
        return;
    }
    // An integer that AsInt refused can only be out of range: 3000000000 gets this message, while
    // 2.5 gets the one below.
    if (v->is_number_integer())
        Fail(key, fmt::format("value {} is out of range for a 32-bit integer", v->dump()));
    else
        Fail(key, fmt::format("expected an integer, got {} {}", TypeOf(*v), v->dump()));
}

void TableRowReader::operator()(const char* key, float& out) {
    const json* v = Find(key);
    if (!v) return;
    if (auto f = AsFloat(*v)) {
        out = *f;
        return;
    }
    if (v->is_number())
        Fail(key, fmt::format("value {} is out of range for a float", v->dump()));
    else
        Fail(key, fmt::format("expected a number, got {} {}", TypeOf(*v), v->dump()));
}

void TableRowReader::operator()(const char* key, double& out) {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number()) {
        // No range check is needed, though integers beyond 2^53 may be rounded.
        out = v->get<double>();
        return;
    }
    Fail(key, fmt::format("expected a number, got {} {}", TypeOf(*v), v->dump()));
}

void TableRowReader::operator()(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
        out = v->get<std::string>();
        return;
    }
    Fail(key, fmt::format("expected a string, got {} {}", TypeOf(*v), v->dump()));
}

void TableRowReader::operator()(const char* key, std::vector<int>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
        Fail(key, fmt::format("expected an array of integers, got {}", TypeOf(*v)));
        return;
    }
    // The array replaces the previous contents instead of adding to them. After a bad element the
    // ones before it stay: [1, 2, "x"] leaves 1 and 2 and reports element 2. A null element is an
    // error, unlike a null field.
    out.clear();
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        auto n = AsInt((*v)[i]);
        if (!n) {
            Fail(key, fmt::format("element {} is not a 32-bit integer: {}", i, (*v)[i].dump()));
            return;
        }
        out.push_back(*n);
    }
}

void TableRowReader::operator()(const char* key, std::vector<float>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
        Fail(key, fmt::format("expected an array of numbers, got {}", TypeOf(*v)));
        return;
    }
    out.clear();
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        auto f = AsFloat((*v)[i]);
        if (!f) {
            Fail(key, fmt::format("element {} is not a float: {}", i, (*v)[i].dump()));
            return;
        }
        out.push_back(*f);
    }
}

namespace TableTextParser {

bool ParseArray(std::string_view table, std::string_view text, json& out, TableDataError& error) {
    try {
        // The library reports bad syntax by throwing, which becomes an error here; `out` is then
        // unchanged. Row -1 means that no single row is to blame.
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = TableDataError{std::string(table), -1, std::nullopt, "",
                               fmt::format("not valid JSON: {}", e.what())};
        return false;
    }
    if (!out.is_array()) {
        error = TableDataError{std::string(table), -1, std::nullopt, "",
                               fmt::format("expected a JSON array of rows, got {}", TypeOf(out))};
        return false;
    }
    return true;
}

bool IsRowObject(std::string_view table, const json& array, int row, TableDataError& error) {
    // The const operator[] does no bounds check, so `row` must lie within the array.
    const json& v = array[static_cast<std::size_t>(row)];
    if (v.is_object()) return true;
    error = TableDataError{std::string(table), row, std::nullopt, "",
                           fmt::format("expected a JSON object, got {}", TypeOf(v))};
    return false;
}

}  // namespace TableTextParser

std::string TableDataError::ToString() const {
    std::string s = "table=" + Table;
    // Parts that are unknown are left out, giving for example "table=TableTrans; row=3; Id=7;
    // field=Weight; " and then the message.
    if (Row >= 0) s += fmt::format("; row={}", Row);
    if (Id) s += fmt::format("; Id={}", *Id);
    if (!Field.empty()) s += "; field=" + Field;
    s += "; " + Message;
    return s;
}

}  // namespace Nimbra

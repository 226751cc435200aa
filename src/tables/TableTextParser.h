#pragma once
// Turns a table's text (one JSON array of objects) into records by their exact
// property names: absent keys and JSON null leave the zero value, unknown keys
// are skipped, a value of the wrong type is a data error. Used by the table
// registry; never throws.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/TableDataError.h"

namespace Nimbra {

// Reads the fields of one row from its JSON object; remembers the first error.
class TableRowReader {
public:
    TableRowReader(const nlohmann::json& object, std::string_view table, int row)
        : _object(object), _table(table), _row(row) {}

    void operator()(const char* key, int& out);
    void operator()(const char* key, float& out);
    void operator()(const char* key, double& out);
    void operator()(const char* key, std::string& out);
    void operator()(const char* key, std::vector<int>& out);
    void operator()(const char* key, std::vector<float>& out);

    const std::optional<TableDataError>& Error() const { return _error; }

private:
    const nlohmann::json* Find(const char* key) const;
    void Fail(const char* key, std::string message);

    const nlohmann::json& _object;
    std::string_view _table;
    int _row;
    std::optional<int> _id;
    std::optional<TableDataError> _error;
};

namespace TableTextParser {

// Parses the text into a JSON array; on failure fills `error` and returns false.
bool ParseArray(std::string_view table, std::string_view text, nlohmann::json& out,
                TableDataError& error);

// Checks that element `row` of the array is an object; fills `error` if not.
bool IsRowObject(std::string_view table, const nlohmann::json& array, int row,
                 TableDataError& error);

}  // namespace TableTextParser

// Parses a whole table into records of T. On a data error returns nullopt and
// fills `error`; the caller decides what to keep (nothing: the table is unloaded).
template <class T>
std::optional<std::vector<T>> ParseTableText(std::string_view table, std::string_view text,
                                             TableDataError& error);

}  // namespace Nimbra

#include "tables/TableTextParser.inl"

// Template part of TableTextParser.h: needs the full JSON header.
#pragma once

#include <nlohmann/json.hpp>

namespace Nimbra {

template <class T>
std::optional<std::vector<T>> ParseTableText(std::string_view table, std::string_view text,
                                             TableDataError& error) {
    nlohmann::json array;
    if (!TableTextParser::ParseArray(table, text, array, error)) return std::nullopt;
    std::vector<T> rows;
    rows.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const int row = static_cast<int>(i);
        if (!TableTextParser::IsRowObject(table, array, row, error)) return std::nullopt;
        T record;
        TableRowReader reader(array[i], table, row);
        record.VisitFields(reader);
        if (reader.Error()) {
            error = *reader.Error();
            return std::nullopt;
        }
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace Nimbra

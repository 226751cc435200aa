#pragma once
// One problem found in a table's text (bad JSON, a value of the wrong type, a
// duplicate Id, a missing table): where it is and what is wrong. The table
// registry records these as it loads; the checker and tests read them.

#include <optional>
#include <string>

namespace Nimbra {

struct TableDataError {
    std::string Table;      // table name, e.g. "TableCat"
    int Row = -1;           // position in the array, -1 for the table as a whole
    std::optional<int> Id;  // the row's Id when it could be read
    std::string Field;      // the JSON key at fault, empty when none
    std::string Message;    // what is wrong

    // "table=TableCat; row=3; Id=5; field=Lv; <message>", omitting unknown parts.
    std::string ToString() const;
};

}  // namespace Nimbra

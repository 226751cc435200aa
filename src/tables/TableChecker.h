#pragma once
// Checks the game's twelve tables as the game itself loads them: data errors
// (bad text, wrong types, repeated Ids) and rows that would break play (merge
// targets without cats, broken buy ranges, special cats that can never be
// drawn, missing awards, cattery levels out of order, guide chains that loop,
// missing or unparseable global parameters). Used by the nimbra-tables tool
// and its tests.

#include <optional>
#include <string>
#include <vector>

#include "tables/TableRegistry.h"

namespace Nimbra {

struct TableProblem {
    std::string Table;      // e.g. "TableCat"
    std::optional<int> Id;  // the row's Id, when the problem is in one row
    int Row = -1;           // position in the array when the Id is unknown
    std::string Field;      // the field at fault, empty for the table as a whole
    std::string Message;

    // "TableCat Id=5 MergeId: names level 31, which has no cats"
    std::string ToString() const;
};

// Loads the twelve tables from `dir` (which holds TableCat.json and the
// others) into a registry of its own and checks them.
std::vector<TableProblem> CheckTableDirectory(const std::string& dir);

// Checks the tables already loaded in `registry` (data errors included).
std::vector<TableProblem> CheckTables(const TableRegistry& registry);

}  // namespace Nimbra

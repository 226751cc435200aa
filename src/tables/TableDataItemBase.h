#pragma once
// Base of every configuration-table record: the row's Id, unique in its table.
// Records list their fields through VisitFields so the table reader (and the
// checker) can read them by their exact JSON property names.

#include <string_view>

namespace Nimbra {

struct TableDataItemBase {
    int Id = 0;

    // Calls v(name, field) for every field, base fields first. The names are
    // the case-sensitive JSON keys of the table text.
    template <class V>
    void VisitFields(V&& v) {
        v("Id", Id);
    }
};

}  // namespace Nimbra

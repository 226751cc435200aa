#pragma once
// A "TableTrans" row: the merge-draw weight of the cat whose id is Index, and a
// special cat's unlock text. The cat economy keys these rows by Index, not Id.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct TransTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.TransTableDataItem";

    int Index = 0;
    int Weight = 0;
    std::string Des;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Index", Index);
        v("Weight", Weight);
        v("Des", Des);
    }
};

}  // namespace Nimbra

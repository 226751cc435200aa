#pragma once
// A "TableAward" row: an award's bounds, found by Id or by Key (AwardUtils).

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct AwardTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.AwardTableDataItem";

    std::string Key;
    std::string Name;
    int AwardType = 0;
    float AwardMin = 0;
    float AwardMax = 0;
    int NumLimit = 0;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Key", Key);
        v("Name", Name);
        v("AwardType", AwardType);
        v("AwardMin", AwardMin);
        v("AwardMax", AwardMax);
        v("NumLimit", NumLimit);
    }
};

}  // namespace Nimbra

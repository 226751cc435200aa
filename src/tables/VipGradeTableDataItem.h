#pragma once
// A "TableVipGrade" row: a grade kept for the host's pages; the game reads none of it.

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct VipGradeTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.VipGradeTableDataItem";

    int Level = 0;
    int Exp = 0;
    int SpecialDrawCount = 0;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Level", Level);
        v("Exp", Exp);
        v("SpecialDrawCount", SpecialDrawCount);
    }
};

}  // namespace Nimbra

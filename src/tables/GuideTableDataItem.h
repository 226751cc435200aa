#pragma once
// A "TableGuide" row: one guide step (Id = step id), its target scene paths and
// words. Read by the guide.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct GuideTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.GuideTableDataItem";

    int NextId = 0;
    int TargetType = 0;
    std::string Target1;
    std::string Target2;
    int AnimType = 0;
    std::string Words;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("NextId", NextId);
        v("TargetType", TargetType);
        v("Target1", Target1);
        v("Target2", Target2);
        v("AnimType", AnimType);
        v("Words", Words);
    }
};

}  // namespace Nimbra

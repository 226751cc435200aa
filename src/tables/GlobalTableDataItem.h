#pragma once
// A "TableGlobal" row: one tuning parameter as key and text value, parsed by
// GlobalParamManager.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct GlobalTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.GlobalTableDataItem";

    std::string Key;
    std::string Describe;
    std::string Value;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Key", Key);
        v("Describe", Describe);
        v("Value", Value);
    }
};

}  // namespace Nimbra

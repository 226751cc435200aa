#pragma once
// A "TableHelp" row: title and text of one help panel (Id = help id).

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct HelpTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.HelpTableDataItem";

    std::string Title;
    std::string Content;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Title", Title);
        v("Content", Content);
    }
};

}  // namespace Nimbra

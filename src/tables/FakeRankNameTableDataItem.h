#pragma once
// A "TableFakeRankName" row: a ranking entry kept for the host's pages.

#include <string>
#include <vector>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct FakeRankNameTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.FakeRankNameTableDataItem";

    std::string Name;
    std::vector<float> Money;
    std::vector<int> Level;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Name", Name);
        v("Money", Money);
        v("Level", Level);
    }
};

}  // namespace Nimbra

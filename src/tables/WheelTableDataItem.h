#pragma once
// A "TableWheel" row: a lucky-wheel slot kept for the host's pages.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct WheelTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.WheelTableDataItem";

    int LotteryType = 0;
    std::string Des;
    std::string Des2;
    int Weight = 0;
    int AwardType = 0;
    int AwardValue = 0;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("LotteryType", LotteryType);
        v("Des", Des);
        v("Des2", Des2);
        v("Weight", Weight);
        v("AwardType", AwardType);
        v("AwardValue", AwardValue);
    }
};

}  // namespace Nimbra

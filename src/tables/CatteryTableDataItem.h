#pragma once
// A "TableCattery" row: one cattery level (Id = level), the accumulated fish
// it needs and its output bonuses. Read by the cat economy and the cattery panel.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct CatteryTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.CatteryTableDataItem";

    int Level = 0;
    std::string Name;
    double Condition = 0;
    int GoldPercentage = 0;
    int RpPercentage = 0;
    std::string RpDes;
    int RpDayLimit = 0;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Level", Level);
        v("Name", Name);
        v("Condition", Condition);
        v("GoldPercentage", GoldPercentage);
        v("RpPercentage", RpPercentage);
        v("RpDes", RpDes);
        v("RpDayLimit", RpDayLimit);
    }
};

}  // namespace Nimbra

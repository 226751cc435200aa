#pragma once
// All twelve record types of the configuration tables, and the list of them
// in registration (and load) order.

#include <tuple>

#include "tables/AwardTableDataItem.h"
#include "tables/CatTableDataItem.h"
#include "tables/CatteryTableDataItem.h"
#include "tables/FakeRankNameTableDataItem.h"
#include "tables/GlobalTableDataItem.h"
#include "tables/GuideTableDataItem.h"
#include "tables/HelpTableDataItem.h"
#include "tables/TaskTableDataItem.h"
#include "tables/TransTableDataItem.h"
#include "tables/VipGradeTableDataItem.h"
#include "tables/WheelTableDataItem.h"
#include "tables/WithdrawTableDataItem.h"

namespace Nimbra {

using AllTableTypes =
    std::tuple<TaskTableDataItem, FakeRankNameTableDataItem, WithdrawTableDataItem,
               VipGradeTableDataItem, WheelTableDataItem, GlobalTableDataItem, AwardTableDataItem,
               CatTableDataItem, TransTableDataItem, CatteryTableDataItem, HelpTableDataItem,
               GuideTableDataItem>;

// Calls f.template operator()<T>() for each record type, in registration order.
template <class F>
void ForEachTableType(F&& f) {
    [&]<class... T>(std::tuple<T...>*) {
        (f.template operator()<T>(), ...);
    }(static_cast<AllTableTypes*>(nullptr));
}

}  // namespace Nimbra

#pragma once
// A "TableTask" row: a task kept for the host's pages; the game reads none of it.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct TaskTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.TaskTableDataItem";

    int TaskType = 0;
    std::string Des;
    int CondType = 0;
    int CondValue = 0;
    int PreId = 0;
    int AwardType = 0;
    float AwardNum = 0;

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("TaskType", TaskType);
        v("Des", Des);
        v("CondType", CondType);
        v("CondValue", CondValue);
        v("PreId", PreId);
        v("AwardType", AwardType);
        v("AwardNum", AwardNum);
    }
};

}  // namespace Nimbra

/*
 * A plain record whose VisitFields passes each member by reference, with its JSON key, to a
 * visitor such as TableRowReader, which fills it in place.
 */
#pragma once
// A "TableWithdraw" row: a withdrawal step kept for the host's pages.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

struct WithdrawTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.WithdrawTableDataItem";

    int CashOutType = 0;
    std::string CashOutTypeName;
    int Gear = 0;
    int CashOutMoney = 0;
    float CashOutMoneyDouble = 0;
    int CashOutCoin = 0;
    int CashOutTypeNode = 0;
    int Status = 0;
    std::string StatusDesc;

    template <class V>
    void VisitFields(V&& v) {
        // Base fields are visited first; `v` is passed on as an lvalue because it is used again
        // below.
        TableDataItemBase::VisitFields(v);
        v("CashOutType", CashOutType);
        v("CashOutTypeName", CashOutTypeName);
        v("Gear", Gear);
        v("CashOutMoney", CashOutMoney);
        // The member's type picks the reader overload: 0.5 is accepted here but refused for
        // CashOutMoney.
        v("CashOutMoneyDouble", CashOutMoneyDouble);
        v("CashOutCoin", CashOutCoin);
        v("CashOutTypeNode", CashOutTypeNode);
        v("Status", Status);
        v("StatusDesc", StatusDesc);
    }
};

}  // namespace Nimbra

#pragma once
// A "TableCat" row: one cat kind (its Id is the cat id) with its level, prices,
// output, buy range and art key. Read by the cat economy, the yard and the panels.

#include <string>

#include "tables/TableDataItemBase.h"

namespace Nimbra {

// Values of CatTableDataItem::CatType.
enum class CatType : int { Normal = 1, Special = 2, Wild = 3 };

struct CatTableDataItem : TableDataItemBase {
    static constexpr const char* TypeName = "Nimbra.CatTableDataItem";

    int Lv = 0;
    int CatType = 0;
    double GoldPerSecend = 0;
    double BuyGrowExp = 0;
    int PriceGrowMaxCount = 0;
    double SellPrice = 0;
    double BuyFisrtPrice = 0;
    int UpgradeRewardId = 0;
    int BuyLevelMax = 0;
    int BuyLevelMin = 0;
    std::string Name;
    std::string Alias;
    std::string Icon;
    std::string SpineFile;
    std::string Spine;
    int MergeId = 0;
    int MousePercentage = 0;

    bool Is(Nimbra::CatType type) const { return CatType == static_cast<int>(type); }

    template <class V>
    void VisitFields(V&& v) {
        TableDataItemBase::VisitFields(v);
        v("Lv", Lv);
        v("CatType", CatType);
        v("GoldPerSecend", GoldPerSecend);
        v("BuyGrowExp", BuyGrowExp);
        v("PriceGrowMaxCount", PriceGrowMaxCount);
        v("SellPrice", SellPrice);
        v("BuyFisrtPrice", BuyFisrtPrice);
        v("UpgradeRewardId", UpgradeRewardId);
        v("BuyLevelMax", BuyLevelMax);
        v("BuyLevelMin", BuyLevelMin);
        v("Name", Name);
        v("Alias", Alias);
        v("Icon", Icon);
        v("SpineFile", SpineFile);
        v("Spine", Spine);
        v("MergeId", MergeId);
        v("MousePercentage", MousePercentage);
    }
};

}  // namespace Nimbra

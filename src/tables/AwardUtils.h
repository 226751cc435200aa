#pragma once
// Award rows of "TableAward": by Id, by their Key through the named lookups,
// and random award amounts between a row's bounds from the shared random
// source. The key map is built on the first named lookup and kept for the run.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "tables/AwardTableDataItem.h"

namespace Nimbra {

class AwardUtils {
public:
    using Row = std::shared_ptr<const AwardTableDataItem>;

    // The row with that Id, or nullptr.
    static Row GetAwardTableDataItem(int id);
    // A draw from [AwardMin, AwardMax] of the row with that Id; 0 (logged) without one.
    static float GetAwardRandomValue(int awardId);
    // A draw from [AwardMin, AwardMax] of `td`, both ends possible.
    static float GetAwardRandomValue(const AwardTableDataItem& td);
    // The row whose Key is `key` (the later one when two share it), or nullptr.
    static Row GetAwardByKey(const std::string& key);

    // The keys of the named lookups, in the order below.
    static const std::vector<std::string>& NamedKeys();

    static Row TableItem_new_bee() { return GetAwardByKey("new_bee"); }
    static Row TableItem_lucky_rp() { return GetAwardByKey("lucky_rp"); }
    static Row TableItem_receive_rp() { return GetAwardByKey("receive_rp"); }
    static Row TableItem_sky_rp() { return GetAwardByKey("sky_rp"); }
    static Row TableItem_sign_rp() { return GetAwardByKey("sign_rp"); }
    static Row TableItem_cash_task_fish1() { return GetAwardByKey("cash_task_fish1"); }
    static Row TableItem_cash_task_fish2() { return GetAwardByKey("cash_task_fish2"); }
    static Row TableItem_cash_task_rp() { return GetAwardByKey("cash_task_rp"); }
    static Row TableItem_cash_task_dp() { return GetAwardByKey("cash_task_dp"); }
    static Row TableItem_lucky_wheel_dp1() { return GetAwardByKey("lucky_wheel_dp1"); }
    static Row TableItem_lucky_wheel_dp2() { return GetAwardByKey("lucky_wheel_dp2"); }
    static Row TableItem_lucky_wheel_fish() { return GetAwardByKey("lucky_wheel_fish"); }
    static Row TableItem_lucky_wheel_rp1() { return GetAwardByKey("lucky_wheel_rp1"); }
    static Row TableItem_lucky_wheel_rp2() { return GetAwardByKey("lucky_wheel_rp2"); }
    static Row TableItem_lucky_wheel_rp3() { return GetAwardByKey("lucky_wheel_rp3"); }
    static Row TableItem_level_up_rp() { return GetAwardByKey("level_up_rp"); }
    static Row TableItem_lucky_cat_rp() { return GetAwardByKey("lucky_cat_rp"); }
    static Row TableItem_gallery_normal_rp() { return GetAwardByKey("gallery_normal_rp"); }
    static Row TableItem_cat_special_lion() { return GetAwardByKey("cat_special_lion"); }
    static Row TableItem_cat_special_tiger() { return GetAwardByKey("cat_special_tiger"); }
    static Row TableItem_cat_special_panda() { return GetAwardByKey("cat_special_panda"); }

    // For tests: forget the key map so the next lookup builds it again.
    static void ResetForTests();
};

}  // namespace Nimbra

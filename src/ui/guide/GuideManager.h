#pragma once
// The lookup of guide steps: rows of the guide table by Id. Used by GuideUI
// for each step and by the boot flow for the first one. Process-wide single
// instance; main thread only.

#include <memory>

#include "core/Singleton.h"
#include "tables/GuideTableDataItem.h"

namespace Nimbra {

class GuideManager : public Singleton<GuideManager> {
public:
    static constexpr const char* TAG = "GuideManager";

    // The row with that Id from the table registry; null when none.
    std::shared_ptr<const GuideTableDataItem> GetTableDataItem(int id) const;

private:
    friend class Singleton<GuideManager>;
    GuideManager() = default;
};

}  // namespace Nimbra

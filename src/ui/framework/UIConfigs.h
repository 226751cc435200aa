#pragma once
// The UI table: one row per panel code (None has none), keyed by the code's
// integer value. Built once on first use, read-only afterwards; UIManager
// looks its rows up here.

#include <map>

#include "ui/framework/UIConfigObject.h"
#include "ui/framework/UINameCode.h"

namespace Nimbra {

struct UIConfigs {
    static const std::map<int, UIConfigObject>& Rows();
};

}  // namespace Nimbra

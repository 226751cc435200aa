#pragma once
// Registers the component types of the cat, booster and cattery dialogs for
// their templates, and describes the open dialogs for the state dump.

#include <nlohmann/json.hpp>

namespace Nimbra {

void RegisterDialogComponents();

// {"panels": {UIName: {path: {"active", "text" | "value"}}}, "video": {"requests",
// "granted"}}: every text, slider and button of each open dialog, by its path
// under the panel.
nlohmann::json DumpDialogs();

}  // namespace Nimbra

#pragma once
// The scope of one economic event: the records it saves (a sale's cat
// removal and fish payment, say) reach the disk together or not at all,
// whatever moment a crash comes. Open one at the call site, around the calls
// that make the event:
//     SaveEvent scope("sale");
// Scopes nest; the outermost one writes. Main thread only.

#include <string_view>

#include "storage/StorageHelper.h"

namespace Nimbra {

class SaveEvent {
public:
    explicit SaveEvent(std::string_view name) { StorageHelper::BeginEvent(name); }
    ~SaveEvent() { StorageHelper::EndEvent(); }
    SaveEvent(const SaveEvent&) = delete;
    SaveEvent& operator=(const SaveEvent&) = delete;
};

}  // namespace Nimbra

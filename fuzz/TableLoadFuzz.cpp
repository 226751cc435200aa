// Feeds arbitrary texts to the table loader as any of the twelve tables, then
// runs the table checks over what was loaded. Any crash, hang or sanitizer
// report is a fault: a bad table must end as a recorded data error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "tables/GameTables.h"
#include "tables/TableChecker.h"
#include "tables/TableRecords.h"
#include "tables/TableRegistry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Nimbra::TableRegistry registry;
    Nimbra::RegisterGameTables(registry);
    int index = 0;
    const int chosen = data[0] % 12;
    Nimbra::ForEachTableType([&]<class T>() {
        if (index++ == chosen) registry.LoadFromText<T>(text);
    });
    (void)Nimbra::CheckTables(registry);
    return 0;
}

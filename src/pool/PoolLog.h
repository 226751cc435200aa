#pragma once
// Log lines of the pools, in the game's "[KQ]tag: message" form. The pools sit
// below the game's log facade in the module order, so they write to the
// platform log directly.

#include <string_view>

namespace Nimbra::PoolLog {

void W(std::string_view tag, std::string_view msg);
void E(std::string_view tag, std::string_view msg);

}  // namespace Nimbra::PoolLog

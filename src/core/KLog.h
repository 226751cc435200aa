#pragma once
// The game's only way to log: each line is TAG + tag + ": " + msg, handed to
// the platform log at the call's level. Main thread in practice; the platform
// log itself is thread-safe.

#include <string>
#include <string_view>

namespace Nimbra {

class KLog {
public:
    // Prefix of every line. Public and writable, though nothing changes it.
    static inline std::string TAG = "[KQ]";

    static void D(std::string_view tag, std::string_view msg);
    static void W(std::string_view tag, std::string_view msg);
    static void E(std::string_view tag, std::string_view msg);
};

}  // namespace Nimbra

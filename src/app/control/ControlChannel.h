#pragma once
// The control protocol's two streams (`nimbra --control`): one JSON command
// a line comes in (stdin), one JSON answer a line goes out (stdout), flushed
// at once so a tool can wait for it. A line that is not a command is answered
// with {"ok":false,"error":…} right away and skipped; blank lines are
// skipped. The Driver asks for the next command when the last one's steps
// are done and hands over its answer.

#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"

namespace Nimbra::App {

class ControlChannel {
public:
    ControlChannel(std::istream& in, std::ostream& out);

    // Blocks for the next command; none at the end of the input.
    std::optional<ScriptCommand> Next();
    // Writes one answer line; text that is not UTF-8 (an echoed bad
    // command) is written with replacement characters.
    void Answer(const nlohmann::ordered_json& answer);

    // Longer lines are refused (a command is short).
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

private:
    std::istream& _in;
    std::ostream& _out;
    int _lineNo = 0;
};

}  // namespace Nimbra::App

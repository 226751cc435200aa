/*
 * Reads input lines until one parses as a command and answers each bad line itself, so the caller
 * sees either a good command or the end of the input.
 */
#include "app/control/ControlChannel.h"

#include <istream>
#include <ostream>

#include <fmt/format.h>

namespace Nimbra::App {

ControlChannel::ControlChannel(std::istream& in, std::ostream& out) : _in(in), _out(out) {}

std::optional<ScriptCommand> ControlChannel::Next() {
    std::string line;
    while (std::getline(_in, line)) {
        // Blank and refused lines count too, so the number in an error matches the line in the
        // input.
        ++_lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ControlParse parsed;
        // The limit applies after the '\r' is removed and spares the parser an oversized line.
        if (line.size() > kMaxLineBytes)
            parsed.error = "the line is too long";
        else
            parsed = ParseControlLine(line, _lineNo);
        if (parsed.ok()) return parsed.command;
        nlohmann::ordered_json answer;
        answer["ok"] = false;
        answer["error"] = fmt::format("line {}: {}", _lineNo, parsed.error);
        Answer(answer);
    }
    return std::nullopt;
}

void ControlChannel::Answer(const nlohmann::ordered_json& answer) {
    _out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

}  // namespace Nimbra::App

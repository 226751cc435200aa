#pragma once
// The driver's own parts of the state dump, so that scenario scripts can
// check what a player sees without reading logs: the fields of UI widgets
// and world sprites on every dumped object (a text's string, a slider's
// value, an image's fill and colour, a button's interactable flag) and the
// section "host" with the requests sent to the host application.
// main() adds them once the runtime exists and keeps the connections.

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Signal.h"

namespace Nimbra::App {

// Adds the widget fields and the "host" section; they stay while the
// returned connections live.
std::vector<Engine::ScopedConnection> AddDumpSections();

// "#RRGGBBAA", the form templates write colours in.
std::string ColorText(const Engine::Color& color);

}  // namespace Nimbra::App

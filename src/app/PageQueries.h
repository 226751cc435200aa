#pragma once
// What a web page asks the running game for its tests and integrators: the
// state dump as JSON text (the sections of --dump-state) and where an object
// is on the screen, so a page script can tap what the driver would. Plain
// text in and out, for the page's entry points (src/app/web). Main thread only.

#include <string>
#include <string_view>

namespace Nimbra::App::PageQueries {

// The state dump, compact JSON; invalid UTF-8 in texts is replaced.
std::string StateText();

// {"x":..,"y":..,"w":..,"h":..,"active":..} for the object at `path`
// (GameObject::FindAny): where a tap on it lands, in screen pixels with y
// up, the screen's size, and whether it is active in the hierarchy; "null"
// when there is no such object or it cannot be aimed at.
std::string ScreenPointText(std::string_view path);

}  // namespace Nimbra::App::PageQueries

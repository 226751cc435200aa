/*
 * Answers a page's questions with JSON text: one function serialises the collected state dump, the
 * other finds an object by path and joins the driver's aim point with the current screen size.
 */
#include "app/PageQueries.h"

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/debug/StateDump.h"
#include "engine/object/GameObject.h"
#include "engine/space/Screen.h"

namespace Nimbra::App::PageQueries {

std::string StateText() {
    // The library's default handler would throw on invalid UTF-8; -1 keeps the output on one line.
    return Engine::StateDump::Collect().dump(-1, ' ', false,
                                             nlohmann::json::error_handler_t::replace);
}

std::string ScreenPointText(std::string_view path) {
    Engine::GameObject* o = Engine::GameObject::FindAny(std::string(path));
    // This text is itself valid JSON, so the caller can parse every answer alike.
    if (!o) return "null";
    auto p = Driver::ScreenPointOf(*o);
    if (!p) return "null";
    nlohmann::json point = {{"x", p->x},
                            {"y", p->y},
                            {"w", Engine::Screen::width},
                            {"h", Engine::Screen::height},
                            {"active", o->activeInHierarchy()}};
    return point.dump();
}

}  // namespace Nimbra::App::PageQueries

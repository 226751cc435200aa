// The game's entry points for the page's `window.nimbra` (web/host/host.js):
// the state dump and screen points as text. Compiled into the web executable
// only; the texts stay valid until the next call of the same function.
#include <emscripten.h>

#include <string>

#include "app/PageQueries.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* nimbra_state_json() {
    static std::string s_text;
    s_text = Nimbra::App::PageQueries::StateText();
    return s_text.c_str();
}

// `path` is `length` bytes of UTF-8 (not NUL-terminated).
EMSCRIPTEN_KEEPALIVE const char* nimbra_screen_point(const char* path, int length) {
    static std::string s_text;
    s_text = Nimbra::App::PageQueries::ScreenPointText(
        path && length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string());
    return s_text.c_str();
}

}  // extern "C"

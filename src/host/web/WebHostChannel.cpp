#include "host/web/WebHostChannel.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/KLog.h"
#include "engine/platform/Application.h"
#include "host/KivSdkMgr.h"
#include "storage/UserManager.h"

namespace {

// clang-format off
EM_JS(int, nimbra_page_has_host, (), {
    return (typeof globalThis.nimbraHost === "object" && globalThis.nimbraHost !== null &&
            typeof globalThis.nimbraHost.invoke === "function") ? 1 : 0;
});

EM_JS(void, nimbra_page_invoke, (int type, const char* text, int length), {
    var decoded = length > 0 ? new TextDecoder().decode(HEAPU8.subarray(text, text + length)) : "";
    try {
        globalThis.nimbraHost.invoke(type, decoded);
    } catch (e) {
        console.error("nimbraHost.invoke failed", e);
    }
});

EM_JS(void, nimbra_page_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

// The user id the page keeps, written into `out` (at most `capacity` bytes);
// its length, or 0 when the page has none.
EM_JS(int, nimbra_page_user_id, (char* out, int capacity), {
    var id = "";
    try {
        if (globalThis.nimbraHost.userId) id = String(globalThis.nimbraHost.userId());
    } catch (e) {
    }
    var bytes = new TextEncoder().encode(id);
    if (bytes.length > capacity) return 0;
    HEAPU8.set(bytes, out);
    return bytes.length;
});
// clang-format on

constexpr const char* kTag = "WebHostChannel";

// Connects the page's host as the game starts, before main, so the first
// save already goes to the page's user and uploads to it.
struct Connection {
    std::shared_ptr<Nimbra::WebHostChannel> channel;

    Connection() {
        if (!nimbra_page_has_host()) return;
        channel = std::make_shared<Nimbra::WebHostChannel>();
        Nimbra::KivSdkMgr::SetHostChannel(channel);
        Nimbra::KivSdkMgr::ConnectStorage();
        Engine::Application::SetVibrator([](int ms) { nimbra_page_vibrate(ms); });
        std::string id(Nimbra::UserManager::kMaxUserIdBytes, '\0');
        const int length = nimbra_page_user_id(id.data(), static_cast<int>(id.size()));
        id.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        if (!id.empty()) Nimbra::UserManager::SetUserID(id);
    }
};

Connection s_connection;

// Room for the reply texts the page hands in; reused.
std::vector<char>& InputBuffer() {
    static std::vector<char> s_buffer;
    return s_buffer;
}

}  // namespace

namespace Nimbra {

void WebHostChannel::Invoke(int32_t type, const std::string& text) {
    nimbra_page_invoke(type, text.data(), static_cast<int>(text.size()));
}

}  // namespace Nimbra

extern "C" {

// A buffer of at least `bytes` bytes the page writes its texts into before
// calling in; valid until the next call.
EMSCRIPTEN_KEEPALIVE char* nimbra_buffer(int bytes) {
    std::vector<char>& buffer = InputBuffer();
    buffer.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 1);
    return buffer.data();
}

// One reply from the page: `bytes` holds the object's name, the method's name
// and the reply text one after the other (lengths given). Queued; delivered to
// the handler between frames.
EMSCRIPTEN_KEEPALIVE void nimbra_host_reply(const char* bytes, int objectLength, int methodLength,
                                            int textLength) {
    if (!bytes || objectLength < 0 || methodLength < 0 || textLength < 0) {
        Nimbra::KLog::E(kTag, "nimbra_host_reply; bad arguments");
        return;
    }
    const auto o = static_cast<std::size_t>(objectLength);
    const auto m = static_cast<std::size_t>(methodLength);
    const auto t = static_cast<std::size_t>(textLength);
    if (o + m + t > InputBuffer().size() || bytes != InputBuffer().data()) {
        Nimbra::KLog::E(
            kTag, fmt::format("nimbra_host_reply; texts outside the buffer; bytes={}", o + m + t));
        return;
    }
    Nimbra::KivSdkMgr::Replies().Post(
        {std::string(bytes, o), std::string(bytes + o, m), std::string(bytes + o + m, t)});
}

}  // extern "C"

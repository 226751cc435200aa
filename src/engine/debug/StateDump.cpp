/*
 * Keeps three process-wide lists of callbacks (named sections, component describers, object
 * describers) and turns them, with the engine's own state, into one JSON object. Adding a callback
 * appends it under a fresh id and returns a Connection holding the list and that id, through which
 * it is removed again. Collect fills the built-in keys first, walks the active and the persistent
 * scene through DescribeObject, where the describers run, and calls the sections last. WriteFile
 * puts the result on disk by way of a temporary file.
 */
#include "engine/debug/StateDump.h"

#include <fstream>
#include <map>

#include "engine/input/Input.h"
#include "engine/math/JsonMath.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace Engine {

namespace {

using nlohmann::json;

// Derives from SignalCore so that a Connection can remove an entry by id without knowing what kind
// of list it belongs to.
struct Registry : detail::SignalCore {
    struct Entry {
        std::uint64_t id;
        std::string name;
        StateDump::Section section;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    // Removes by id, not by name: with two sections called "cats", dropping the newer one lets the
    // older one show again in the next dump. An id already gone removes nothing.
    void Disconnect(std::uint64_t id) override {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

template <class Describe>
struct Describers : detail::SignalCore {
    struct Entry {
        std::uint64_t id;
        Describe describe;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    void Disconnect(std::uint64_t id) override {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

// Built on the first call, so a section may be added during another file's static initialisation,
// whatever the order.
std::shared_ptr<Registry>& R() {
    static std::shared_ptr<Registry> s_registry = std::make_shared<Registry>();
    return s_registry;
}

using ComponentDescribers = Describers<StateDump::ComponentFields>;
using ObjectDescribers = Describers<StateDump::ObjectFields>;

std::shared_ptr<ComponentDescribers>& D() {
    static auto s_describers = std::make_shared<ComponentDescribers>();
    return s_describers;
}

std::shared_ptr<ObjectDescribers>& O() {
    static auto s_describers = std::make_shared<ObjectDescribers>();
    return s_describers;
}

json SceneObjects(const Scene& s) {
    json list = json::array();
    for (int i = 0; i < s.rootCount(); ++i)
        list.push_back(StateDump::DescribeObject(*s.GetRoot(i), true));
    return list;
}

}  // namespace

Connection StateDump::AddSection(std::string name, Section section) {
    auto& r = R();
    // Counted up before use, so ids start at 1 and are not handed out again after a removal.
    std::uint64_t id = ++r->nextId;
    r->entries.push_back({id, std::move(name), std::move(section)});
    return Connection(r, id);
}

Connection StateDump::AddComponentFields(ComponentFields describe) {
    auto& d = D();
    std::uint64_t id = ++d->nextId;
    d->entries.push_back({id, std::move(describe)});
    return Connection(d, id);
}

Connection StateDump::AddObjectFields(ObjectFields describe) {
    auto& d = O();
    std::uint64_t id = ++d->nextId;
    d->entries.push_back({id, std::move(describe)});
    return Connection(d, id);
}

json StateDump::DescribeObject(const GameObject& o, bool children) {
    json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["layer"] = o.layer();
    j["position"] = o.transform().position();
    if (const RectTransform* rt = o.rectTransform()) j["anchoredPosition"] = rt->anchoredPosition();
    // The list is walked in place: a describer must not add or disconnect object describers, since
    // that would invalidate this loop. Running after the built-in fields, it can overwrite them,
    // but "components", "childCount" and "children" are written later.
    for (const auto& e : O()->entries) e.describe(o, j);
    json components = json::array();
    // The Transform comes first and has nothing to tell.
    for (int i = 1; i < o.componentCount(); ++i) {
        const Component& c = *o.GetComponentAt(i);
        json fields = {{"type", c.TypeName()}, {"enabled", c.enabled()}};
        for (const auto& e : D()->entries) e.describe(c, fields);
        components.push_back(std::move(fields));
    }
    // An object with nothing but its Transform gets no "components" key. The child count is
    // written in any case, so a call without children still shows that a subtree exists.
    if (!components.empty()) j["components"] = std::move(components);
    j["childCount"] = o.childCount();
    if (children && o.childCount() > 0) {
        json list = json::array();
        for (int i = 0; i < o.childCount(); ++i)
            list.push_back(DescribeObject(*o.GetChild(i), true));
        j["children"] = std::move(list);
    }
    return j;
}

json StateDump::Collect() {
    Runtime& rt = Runtime::Current();
    json j;
    j["time"] = {{"frameCount", Time::frameCount},
                 {"time", Time::time},
                 {"unscaledTime", Time::unscaledTime},
                 {"timeScale", Time::timeScale},
                 {"wallClock", WallClock::FormatIso8601(WallClock::NowTicks())}};
    j["scene"] = rt.activeScene().name();
    j["objects"] = SceneObjects(rt.activeScene());
    j["dontDestroyOnLoad"] = SceneObjects(rt.persistentScene());
    j["input"] = {{"presses", Input::pressCount()},
                  {"releases", Input::releaseCount()},
                  {"lastPress", Input::lastPressPosition()},
                  {"lastRelease", Input::lastReleasePosition()}};
    j["application"] = {{"paused", Application::isPaused()},
                        {"quitting", Application::isQuitting()},
                        {"keepScreenAwake", Application::keepScreenAwake()},
                        {"vibrations", Application::vibrateCount()}};
    // Later entries with the same name win: iterate in order of addition.
    for (const auto& e : R()->entries) {
        // A section that throws a std::exception is reported as {"error": ...} under its own name
        // and the remaining sections still run. Describers have no such guard: their exceptions
        // leave Collect.
        try {
            j[e.name] = e.section();
        } catch (const std::exception& ex) {
            j[e.name] = {{"error", ex.what()}};
        }
    }
    return j;
}

bool StateDump::WriteFile(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path tmp = file;
    // Appended to the whole name, so state.json gives state.json.tmp in the same directory and the
    // rename stays on one file system.
    tmp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which on Windows would fail on
        // an open file.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot open " + tmp.string();
            return false;
        }
        out << Collect().dump(2) << '\n';
        // Pushes buffered data out now, so a full disk shows in the check below; the destructor
        // would drop the error silently.
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // The error_code overload reports failure instead of throwing. Until the rename succeeds, an
    // earlier dump under the final name stays as it was.
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot rename onto " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Engine

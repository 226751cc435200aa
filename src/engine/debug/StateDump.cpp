#include "engine/debug/StateDump.h"

#include <fstream>
#include <map>

#include "engine/input/Input.h"
#include "engine/math/JsonMath.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

using nlohmann::json;

struct Registry : detail::SignalCore {
    struct Entry {
        std::uint64_t id;
        std::string name;
        StateDump::Section section;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    void Disconnect(std::uint64_t id) override {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
};

std::shared_ptr<Registry>& R() {
    static std::shared_ptr<Registry> s_registry = std::make_shared<Registry>();
    return s_registry;
}

json ObjectSummary(const GameObject& o) {
    json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["position"] = o.transform().position();
    if (const RectTransform* rt = o.rectTransform()) j["anchoredPosition"] = rt->anchoredPosition();
    json components = json::array();
    for (int i = 1; i < o.componentCount(); ++i)
        components.push_back(o.GetComponentAt(i)->TypeName());
    if (!components.empty()) j["components"] = components;
    if (o.childCount() > 0) {
        json children = json::array();
        for (int i = 0; i < o.childCount(); ++i) children.push_back(ObjectSummary(*o.GetChild(i)));
        j["children"] = children;
    }
    return j;
}

json SceneObjects(const Scene& s) {
    json list = json::array();
    for (int i = 0; i < s.rootCount(); ++i) list.push_back(ObjectSummary(*s.GetRoot(i)));
    return list;
}

}  // namespace

Connection StateDump::AddSection(std::string name, Section section) {
    auto& r = R();
    std::uint64_t id = ++r->nextId;
    r->entries.push_back({id, std::move(name), std::move(section)});
    return Connection(r, id);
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
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            error = "cannot open " + tmp.string();
            return false;
        }
        out << Collect().dump(2) << '\n';
        out.flush();
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot rename onto " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Engine

// Checks a state dump of the home screen for a sound layout on its screen:
// every button lies inside the screen's safe area, the yard's props and cats
// lie inside the free area the HUD leaves (its WorldViewArea), and no two
// touch targets overlap (cats may touch each other: they walk about). The
// lucky cat between visits waits beside the yard, out of the checks.
//
// Usage: nimbra_layout_check DUMP WIDTH HEIGHT [T,R,B,L]
// Prints every target with its rect; exit 1 with the faults listed.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left
};

struct Target {
    std::string path;
    Box box;
    bool ui = false;
    bool cat = false;
};

constexpr float kSlack = 0.5f;  // rounding of the dumped rects

bool Has(const json& o, const char* type) {
    if (!o.contains("components")) return false;
    for (const json& c : o["components"])
        if (c.value("type", "") == type && c.value("enabled", true)) return true;
    return false;
}

bool HasCollider(const json& o) {
    return Has(o, "BoxCollider2D") || Has(o, "CircleCollider2D");
}

Box BoxOf(const json& o) {
    const json& r = o["screenRect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool Inside(const Box& in, const Box& out) {
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack &&
           in.x + in.w <= out.x + out.w + kSlack && in.y + in.h <= out.y + out.h + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

void Walk(const json& o, const std::string& parent, std::vector<Target>& targets,
          std::vector<Box>& areas) {
    const std::string path =
        parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
    if (!o.value("activeInHierarchy", false)) return;
    if (o.contains("screenRect")) {
        if (Has(o, "WorldViewArea")) areas.push_back(BoxOf(o));
        const bool button = Has(o, "Button");
        if (button || HasCollider(o)) {
            const bool cat = !button && path.rfind("Yard/", 0) == 0;
            targets.push_back({path, BoxOf(o), button, cat});
        }
    }
    if (o.contains("children"))
        for (const json& c : o["children"]) Walk(c, path, targets, areas);
}

std::string Text(const Box& b) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.1f, %.1f, %.1f, %.1f]", b.x, b.y, b.w, b.h);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DUMP WIDTH HEIGHT [T,R,B,L]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    json dump = json::parse(in, nullptr, false);
    if (dump.is_discarded()) {
        std::fprintf(stderr, "%s: not JSON\n", argv[1]);
        return 2;
    }
    const float width = std::stof(argv[2]);
    const float height = std::stof(argv[3]);
    int t = 0, r = 0, b = 0, l = 0;
    if (argc > 4 && std::sscanf(argv[4], "%d,%d,%d,%d", &t, &r, &b, &l) != 4) {
        std::fprintf(stderr, "bad insets '%s'\n", argv[4]);
        return 2;
    }
    const Box safe{static_cast<float>(l), static_cast<float>(t), width - static_cast<float>(l + r),
                   height - static_cast<float>(t + b)};

    std::vector<Target> targets;
    std::vector<Box> areas;
    for (const char* section : {"objects", "dontDestroyOnLoad"})
        for (const json& root : dump[section]) Walk(root, "", targets, areas);

    std::vector<std::string> faults;
    if (areas.size() != 1)
        faults.push_back("expected one free yard area, found " + std::to_string(areas.size()));
    int buttons = 0;
    // Off the screen altogether is not there to tap; nor is the lucky cat
    // waiting for its visit (state 0) beside the yard.
    const Box screen{0, 0, width, height};
    const bool luckyAway = dump.contains("yard") && dump["yard"].contains("luckyCat") &&
                           dump["yard"]["luckyCat"].value("state", 1) == 0;
    std::erase_if(targets, [&](const Target& x) {
        return !Overlap(x.box, screen) || (luckyAway && x.path.rfind("LuckyCat/", 0) == 0);
    });
    for (const Target& x : targets) {
        std::printf("%s %s\n", x.path.c_str(), Text(x.box).c_str());
        if (x.ui) {
            ++buttons;
            if (!Inside(x.box, safe))
                faults.push_back(x.path + " " + Text(x.box) + " is not inside the safe area " +
                                 Text(safe));
        } else if (!areas.empty() && !Inside(x.box, areas.front())) {
            faults.push_back(x.path + " " + Text(x.box) + " is not inside the yard area " +
                             Text(areas.front()));
        }
    }
    if (buttons == 0) faults.push_back("no buttons in the dump");
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Target& a = targets[i];
            const Target& c = targets[j];
            if (a.cat && c.cat) continue;
            if (Overlap(a.box, c.box))
                faults.push_back(a.path + " " + Text(a.box) + " overlaps " + c.path + " " +
                                 Text(c.box));
        }
    for (const std::string& f : faults) std::fprintf(stderr, "FAULT %s\n", f.c_str());
    return faults.empty() ? 0 : 1;
}

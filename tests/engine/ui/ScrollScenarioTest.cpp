// Reads the state dumps of the scroll scenario (tests/scenarios/engine.cmake:
// the binary runs the 40-cell test gallery of tests/assets/demo/Scenes/scroll
// with a drag and a tap on its jump button) and checks that only the cells in
// view plus the margin lines exist and that the jump shows cell 30.
// NIMBRA_SCROLL_DUMPS names the folder of the dumps; skipped without it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The scene's gallery: a 1500 tall view, 3 cells a line, a line every 300.
constexpr float kViewHeight = 1500;
constexpr int kMaxLive = (1500 / 300 + 1 + 2) * 3;  // 5 lines, one more in part, 2 margins

// The child named `name` of a dumped object (or of the list of roots).
const json* Child(const json& parent, const std::string& name) {
    const json& list = parent.is_array()             ? parent
                       : parent.contains("children") ? parent.at("children")
                                                     : parent;
    if (!list.is_array()) return nullptr;
    for (const json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

json Load(const std::string& file) {
    const char* dir = std::getenv("NIMBRA_SCROLL_DUMPS");
    std::ifstream in(std::string(dir) + "/" + file);
    EXPECT_TRUE(in) << file;
    return in ? json::parse(in) : json::object();
}

struct Content {
    float offset = 0;           // how far the content is scrolled (anchored y)
    std::map<int, float> live;  // index -> the cell centre's anchored y
    int spares = 0;
};

Content Read(const json& dump) {
    Content c;
    const json* o = Child(dump.at("objects"), "UIRoot");
    for (const char* name : {"UI Canvas", "Gallery", "Scroll", "Content"})
        o = o ? Child(*o, name) : nullptr;
    EXPECT_NE(o, nullptr) << "no gallery content in the dump";
    if (!o) return c;
    c.offset = o->at("anchoredPosition")[1].get<float>();
    for (const json& cell : o->contains("children") ? o->at("children") : json::array()) {
        if (!cell.at("active").get<bool>()) {
            ++c.spares;
            EXPECT_EQ(cell.at("name"), "free");
            continue;
        }
        c.live[std::stoi(cell.at("name").get<std::string>())] =
            cell.at("anchoredPosition")[1].get<float>();
    }
    return c;
}

}  // namespace

TEST(ScrollScenario, OnlyVisibleCellsLiveAndTheJumpShowsCell30) {
    if (!std::getenv("NIMBRA_SCROLL_DUMPS")) GTEST_SKIP() << "run by the scroll scenario";
    Content dragged = Read(Load("scroll_dragged.json"));
    EXPECT_GT(dragged.offset, 300) << "the drag scrolled a line and glided on";
    EXPECT_LE(static_cast<int>(dragged.live.size()), kMaxLive);
    EXPECT_LE(static_cast<int>(dragged.live.size() + dragged.spares), kMaxLive)
        << "no more cells were ever made than the view needs";
    EXPECT_FALSE(dragged.live.contains(0)) << "scrolled out";
    EXPECT_FALSE(dragged.live.contains(30)) << "not reached yet";

    Content jumped = Read(Load("scroll_jump.json"));
    ASSERT_TRUE(jumped.live.contains(30));
    float fromViewTop = -jumped.live[30] - jumped.offset;
    EXPECT_GT(fromViewTop, 140) << "cell 30 is below the view's top edge";
    EXPECT_LT(fromViewTop, kViewHeight - 140) << "and above its bottom edge";
    EXPECT_LE(static_cast<int>(jumped.live.size()), kMaxLive);
}

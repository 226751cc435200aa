// The state dump: the engine's sections (time, the object tree) and those
// subsystems add, written to a file; a folder that does not exist fails.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/debug/StateDump.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Runtime.h"
#include "support/TempDir.h"

using namespace Engine;

TEST(StateDump, HoldsTheEngineSectionsAndThoseSubsystemsAdd) {
    NimbraTest::TempDir dir;
    Runtime rt;
    GameObject* yard = GameObject::Create("Yard");
    GameObject::Create("1-1", yard)->transform().SetPosition({1, 2, 0});
    rt.Step(0.5);
    Connection cats = StateDump::AddSection("cats", [] { return nlohmann::json{{"count", 2}}; });
    std::string error;
    ASSERT_TRUE(StateDump::WriteFile(dir.path() / "dump.json", error)) << error;
    std::ifstream in(dir.path() / "dump.json");
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["time"]["frameCount"], 1);
    EXPECT_EQ(j["objects"][0]["name"], "Yard");
    EXPECT_EQ(j["objects"][0]["children"][0]["position"], nlohmann::json::array({1.0, 2.0, 0.0}));
    EXPECT_EQ(j["cats"]["count"], 2);
    cats.Disconnect();
    EXPECT_FALSE(StateDump::Collect().contains("cats"));
    EXPECT_FALSE(StateDump::WriteFile(dir.path() / "no" / "such" / "dir.json", error));
}

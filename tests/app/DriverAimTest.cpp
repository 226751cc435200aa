// A press on a scene object with a collider lands where the game's touch
// query answers with that object, not with another collider in front of it
// (the lucky cat before a cat); an object covered everywhere fails the line.

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "app/Script.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/space/Camera.h"
#include "engine/ui/ExtComponents.h"
#include "support/LogCapture.h"

namespace {

using namespace Engine;

// "Back" is covered at its centre by the nearer "Front"; "Hidden" is covered
// everywhere by the nearer "Cover".
const char* kWorld = R"({
  "name": "World",
  "children": [
    { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "Back", "transform": { "position": [0, 0, 0] },
      "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] },
    { "name": "Front", "transform": { "position": [0, 0.2, -1] },
      "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
    { "name": "Hidden", "transform": { "position": [3, 0, 0] },
      "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
    { "name": "Cover", "transform": { "position": [3, 0, -1] },
      "components": [ { "type": "BoxCollider2D", "size": [2, 2] } ] }
  ]
})";

class DriverAimTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineExtComponents();
        Template tpl("Test/World", nlohmann::json::parse(kWorld));
        ASSERT_NE(Instantiate(tpl), nullptr);
    }

    Nimbra::App::DriverResult Run(const std::string& text) {
        auto script = Nimbra::App::ParseScript(text);
        EXPECT_TRUE(script.ok()) << script.error;
        Nimbra::App::DriverConfig config;
        config.script = script.commands;
        config.hasScript = true;
        Nimbra::App::Driver driver(rt, config);
        return driver.Run();
    }

    // The collider the game's touch query finds under the last press.
    static const GameObject* PressedObject() {
        Vector3 world = Camera::main()->ScreenToWorldPoint(
            {Input::lastPressPosition().x, Input::lastPressPosition().y, 0});
        Collider2D* hit = Physics2D::OverlapPoint(world.xy());
        return hit ? &hit->gameObject() : nullptr;
    }

    Runtime rt;
};

TEST_F(DriverAimTest, PressAndTapLandWhereTheNamedObjectIsFrontMost) {
    for (const char* line :
         {"press World/Back\nrelease\n", "tap World/Back\n", "drag World/Back -> World/Front\n"}) {
        auto result = Run(line);
        EXPECT_EQ(result.failedCommands, 0) << line;
        ASSERT_NE(PressedObject(), nullptr) << line;
        EXPECT_EQ(PressedObject()->name(), "Back") << line;
    }
}

TEST_F(DriverAimTest, AnObjectCoveredEverywhereFailsTheLineNamingWhatIsInFront) {
    NimbraTest::LogCapture capture;
    auto result = Run("press World/Hidden\n");
    EXPECT_EQ(result.failedCommands, 1);
    EXPECT_EQ(Input::pressCount(), 0);
    EXPECT_TRUE(capture.HasPart("Cover lies in front of the object everywhere; path=World/Hidden"));
}

}  // namespace

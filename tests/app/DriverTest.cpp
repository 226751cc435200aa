// The driver's scripted taps reach UI buttons through the input state, as a
// player's would: press over the button, release over it, one click.

#include "app/Driver.h"

#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverUI.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ExtComponents.h"
#include "engine/ui/IButtonClickHandler.h"

namespace {

using namespace Engine;

class ClickLog : public Component, public IButtonClickHandler {
public:
    std::vector<int> ids;
    bool overUIWhilePressed = false;
    void OnButtonClickEvent(int id) override { ids.push_back(id); }

protected:
    void Update() override {
        if (Input::GetMouseButton(0) && IsPointerOverUI()) overUIWhilePressed = true;
    }
};

const char* kPanel = R"({
  "name": "UIRoot",
  "components": [ { "type": "ClickLog" } ],
  "children": [
    { "name": "UI Camera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 10 } ] },
    { "name": "UI Canvas", "rect": {},
      "components": [ { "type": "Canvas", "renderMode": "CameraSpace", "worldCamera": "UI Camera" } ],
      "children": [
        { "name": "Buy", "rect": { "anchoredPosition": [200, -300], "sizeDelta": [240, 120] },
          "components": [ { "type": "Image" }, { "type": "Button", "id": 7, "target": "" } ] }
      ] }
  ]
})";

TEST(DriverTest, AScriptedTapClicksTheButtonItAimsAt) {
    Runtime rt;
    RegisterEngineExtComponents();
    ComponentRegistry::Register<ClickLog>("ClickLog");
    Template tpl("Test/UIRoot", nlohmann::json::parse(kPanel));
    GameObject* root = Instantiate(tpl);
    ASSERT_NE(root, nullptr);
    auto* log = root->GetComponent<ClickLog>();

    auto script = Nimbra::App::ParseScript("frames 1\ntap UIRoot/UI Canvas/Buy\nframes 2\n");
    ASSERT_TRUE(script.ok()) << script.error;
    Nimbra::App::DriverConfig config;
    config.script = script.commands;
    config.hasScript = true;
    Nimbra::App::Driver driver(rt, config);
    Nimbra::App::DriverResult result = driver.Run();

    EXPECT_EQ(result.failedCommands, 0);
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(log->ids, (std::vector<int>{7}));
    EXPECT_TRUE(log->overUIWhilePressed);
}

}  // namespace

// Render layers by name: the built-in and defined names, moving a tree to a
// layer and back, layers named in templates, and turns about x and y seen as
// the front view of a flat object.

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/Transform.h"
#include "engine/resource/Assets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "support/LogCapture.h"

using namespace Engine;

// Layer names and indices first, then the recursive move, including a name that does not exist.
TEST(Layers, NamesMapToIndicesAndTreesMoveToALayerAndBack) {
    Runtime rt;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), Layers::kUI);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_TRUE(Layers::Define(8, "Yard"));
    EXPECT_EQ(Layers::LayerToName(8), "Yard");
    {
        NimbraTest::LogCapture log;
        EXPECT_FALSE(Layers::Define(9, "UI")) << "a name names one layer";
        // Layers are bits of a 32-bit mask, so 31 is the highest index and 32 is refused.
        EXPECT_FALSE(Layers::Define(32, "Far"));
    }
    // Each layer gives the bit at its index: Default is 0 and contributes 1.
    EXPECT_EQ(Layers::Mask({"Default", "UI"}), 1u | (1u << Layers::kUI));

    GameObject* cat = GameObject::Create("cat");
    GameObject* body = GameObject::Create("body", cat);
    GameObject* bell = GameObject::Create("bell", body);
    // An inactive child has to move with its tree too, or it would be on the wrong layer once
    // switched on.
    bell->SetActive(false);
    SetLayerRecursively(*cat, "UI");
    for (GameObject* o : {cat, body, bell}) EXPECT_EQ(o->layer(), Layers::kUI) << o->name();
    SetLayerRecursively(*cat, "Default");
    for (GameObject* o : {cat, body, bell}) EXPECT_EQ(o->layer(), 0) << o->name();
    NimbraTest::LogCapture log;
    EXPECT_FALSE(SetLayerRecursively(*cat, "Nowhere"));
    EXPECT_EQ(cat->layer(), 0) << "an unknown name changes nothing";
}

TEST(Layers, TemplatesNameLayersAndRefuseUnknownOnes) {
    Runtime rt;
    auto good = nlohmann::json::parse(
        R"({ "name": "A", "layer": "UI", "children": [ { "name": "B", "layer": 3 } ] })");
    // A template may give a layer by name or by number; here the child's own 3 holds against its
    // parent's UI.
    GameObject* a = Instantiate(Template("Test/A", good));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer(), Layers::kUI);
    EXPECT_EQ(a->FindChild("B")->layer(), 3);
    NimbraTest::LogCapture log;
    // An unknown layer name fails the whole template: the result is null, not an object on the
    // default layer.
    EXPECT_EQ(Instantiate(Template("Test/Bad", nlohmann::json::parse(R"({ "layer": "Nowhere" })"))),
              nullptr);
    EXPECT_TRUE(log.HasPart("unknown layer"));
}

TEST(Transform, TurnsAboutYAndXSquashTheWidthAndTheHeight) {
    Runtime rt;
    GameObject* o = GameObject::Create("spin");
    o->transform().SetLocalScale({2, 2, 1});
    o->transform().SetLocalEulerAngles({0, 60, 0});
    // Scale comes first, then the turn: 1 * 2 * cos 60 = 1. A turn about y leaves heights alone,
    // so the up point stays at 2.
    Vector3 right = o->transform().TransformPoint({1, 0, 0});
    Vector3 up = o->transform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(right.x, 1, 1e-5f) << "cos 60 halves the width";
    EXPECT_NEAR(up.y, 2, 1e-5f) << "the height stays";
    // The z turn is applied before the x turn: the point scales to (2, 0), turns to (0, 2), and is
    // then squashed by cos 60 to a height of 1. With x first, the height would stay 2.
    o->transform().SetLocalEulerAngles({60, 0, 90});
    Vector3 turned = o->transform().TransformPoint({1, 0, 0});
    EXPECT_NEAR(turned.x, 0, 1e-5f);
    EXPECT_NEAR(turned.y, 1, 1e-5f) << "turned to point up, then squashed in height";
    // At 90 degrees the width shrinks to about zero, so undoing it means dividing by almost
    // nothing. The test asks for a finite result, not for a particular one.
    o->transform().SetLocalEulerAngles({0, 90, 0});
    Vector3 back = o->transform().InverseTransformPoint({0.5f, 0.5f, 0});
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y)) << "edge-on stays finite";
}

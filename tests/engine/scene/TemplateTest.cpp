// Templates: trees with fields and references set before the hooks, nested
// templates, clones, and clean failures that name the template and path.

#include <gtest/gtest.h>

#include "engine/TestAssets.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

using namespace Engine;
using EngineTest::TestLinks;

// Builds object trees from template files and checks fields, references and hook order on the
// result. Instantiate takes either a template path or an existing object to clone, with an
// optional parent, and the tests then walk the tree with FindChild and compare the pointers held
// by TestLinks components. Those components also record their target's name during Awake, which is
// how the tests tell a reference set before the hook from one set after it. A bad template must
// give null, leave the scene's root count alone and log where the fault lies.
TEST(Template, BuildsTheTreeWithFieldsAndReferencesBeforeAwake) {
    EngineTest::TestAssets assets;
    Runtime rt;
    GameObject* parent = GameObject::Create(GameObject::Desc{.name = "Holder", .rect = true});
    GameObject* panel = Instantiate("Templates/Panel", parent);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel") << "keeps the template's name, no suffix";
    EXPECT_EQ(panel->parent(), parent);
    auto* links = panel->GetComponent<TestLinks>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->count, 3);
    EXPECT_EQ(links->label, "panel");
    EXPECT_EQ(links->offset, (Vector2{1, 2}));
    GameObject* button = panel->FindChild("Body/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(links->target.Get(), button);
    // The name was recorded in Awake, so it can only be "Button" if the reference was already
    // resolved by then.
    EXPECT_EQ(links->targetAtAwake, "Button");
    EXPECT_EQ(links->self.Get(), links);
    ASSERT_EQ(links->items.size(), 2u);
    EXPECT_EQ(links->items[0].Get(), panel->FindChild("Body"));

    EXPECT_FALSE(button->activeSelf());
    auto* inner = button->GetComponent<TestLinks>();
    // The button is inactive, so its Awake has not run and nothing was recorded, yet the next line
    // finds its target set. References do not depend on the hooks having run.
    EXPECT_EQ(inner->targetAtAwake, "") << "inactive: not awoken yet";
    EXPECT_EQ(inner->target.Get(), panel) << "\"\" is the template root";
    EXPECT_EQ(button->rectTransform()->sizeDelta(), (Vector2{100, 40}));
}

TEST(Template, NestedTemplatesAndClonesKeepTheirReferences) {
    EngineTest::TestAssets assets;
    Runtime rt;
    GameObject* nested = Instantiate("Templates/Nested");
    ASSERT_NE(nested, nullptr);
    GameObject* inner = nested->FindChild("Inner");
    ASSERT_NE(inner, nullptr) << "the node's name overrides the nested root's";
    EXPECT_FALSE(inner->activeSelf());
    // The path is looked up from the nested root, so the reference stays within the inner panel
    // even though that root was renamed.
    EXPECT_EQ(inner->GetComponent<TestLinks>()->target.Get(), inner->FindChild("Body/Button"));

    GameObject* panel = Instantiate("Templates/Panel");
    GameObject* body = panel->FindChild("Body");
    // The clone becomes a second child called "Body" under the same panel, so the test works from
    // the returned pointer and not from a search by name.
    GameObject* copy = Instantiate(*body, panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Body");
    GameObject* copiedButton = copy->FindChild("Button");
    ASSERT_NE(copiedButton, nullptr);
    // The button's target is the panel, which lies above the cloned part. There is no copy of it
    // to switch to, so the reference is kept as it was.
    EXPECT_EQ(copiedButton->GetComponent<TestLinks>()->target.Get(), panel)
        << "a reference outside the clone points into the original's tree";
}

TEST(Template, ErrorsFailTheWholeInstantiationAndNameWhereTheyAre) {
    EngineTest::TestAssets assets;
    Runtime rt;
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"Templates/BadType",
         "Instantiate failed; template=Templates/BadType; object=BadType/Child; "
         "component=NoSuchThing; unknown component type \"NoSuchThing\""},
        {"Templates/BadField",
         "Instantiate failed; template=Templates/BadField; object=BadField/Child; "
         "component=TestLinks; unknown field \"colour\""},
        {"Templates/BadRef",
         "Instantiate failed; template=Templates/BadRef; object=BadRef; component=TestLinks; "
         "reference not found; path=Missing/Thing"},
    };
    for (const Case& c : cases) {
        NimbraTest::LogCapture capture;
        // Counted before each attempt, so a half-built tree left in the scene would show up as an
        // extra root.
        int roots = rt.activeScene().rootCount();
        EXPECT_EQ(Instantiate(c.path), nullptr) << c.path;
        // The whole message is compared, including the object path: the first two cases fail on a
        // child, the third on the root itself.
        EXPECT_TRUE(capture.Has(LogLevel::Error, c.message)) << c.path;
        EXPECT_EQ(rt.activeScene().rootCount(), roots) << "nothing attached for " << c.path;
    }
    NimbraTest::LogCapture capture;
    EXPECT_EQ(Instantiate("Templates/Absent"), nullptr);
    EXPECT_TRUE(capture.HasPart("path=Templates/Absent; reason=not found"));
}

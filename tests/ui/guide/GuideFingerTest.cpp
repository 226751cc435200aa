// The guide's finger on the real yard: it shows the way from one guided cat
// to the other, rides on the cat while the player drags it, and shows the
// way again when the cat is let go without the merge.

#include "engine/figure/Figure.h"
#include "engine/input/Input.h"
#include "engine/space/Camera.h"
#include "field/CatContainer.h"
#include "field/YardWorld.h"
#include "tables/GuideTableDataItem.h"
#include "ui/guide/GuideUI.h"

namespace NimbraTest {
namespace {

using Nimbra::GuideUI;

class GuideFingerTest : public YardTest {
protected:
    static Engine::Vector2 Screen(Engine::Vector3 world) {
        return Engine::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // Where the finger points on screen.
    static Engine::Vector2 FingerOnScreen() {
        Engine::GameObject* finger = Engine::GameObject::Find("UIRoot/Temp Canvas/GuideFinger");
        if (!finger) return {-1e6f, -1e6f};
        return Nimbra::UIManager::UICamera()
            ->WorldToScreenPoint(finger->transform().position())
            .xy();
    }
    static Engine::Vector3 OnCat(const Nimbra::UnitCat& cat) {
        Engine::Vector3 p = Pos(cat);
        return {p.x, p.y + 0.3f, 0};
    }
};

TEST_F(GuideFingerTest, TheFingerRidesOnTheDraggedCatAndShowsTheWayAgainAfterwards) {
    LoadYard({1});  // Yard/1-1 and Yard/2-1
    Nimbra::GuideTableDataItem row;
    row.Id = 1;
    row.TargetType = GuideUI::kTargetCats;
    row.Target1 = "Yard/1-1";
    row.Target2 = "Yard/2-1";
    row.Words = "drag";
    Nimbra::TableManager::CacheTable<Nimbra::GuideTableDataItem>({row});
    Cat(1)->transform().SetPosition({-2, 0, 0});
    Cat(2)->transform().SetPosition({2, 1, 0});
    GuideUI::Open(1);
    Frames(5);
    ASSERT_NE(Nimbra::UIManager::GetUI(Nimbra::UINameCode::GuideUI), nullptr);

    Engine::Input::QueuePointerDown(Screen(OnCat(*Cat(1))));
    Frames(1);
    ASSERT_EQ(Nimbra::CatContainer::Instance()->dragCat(), Cat(1));
    for (Engine::Vector3 at : {Engine::Vector3{-1, -1, 0}, Engine::Vector3{0.5f, -2, 0}}) {
        Engine::Input::QueuePointerMove(Screen(at));
        Frames(1);
        EXPECT_LT((FingerOnScreen() - Screen(Pos(*Cat(1)))).Length(), 2.0f)
            << "the finger is on the dragged cat";
    }
    // Let go on free lawn: the finger goes back to showing the way from cat to cat.
    Engine::Input::QueuePointerUp(Screen({0.5f, -2, 0}));
    Frames(2);
    Seconds(1.5);
    EXPECT_GT((FingerOnScreen() - Screen(Pos(*Cat(1)))).Length(), 20.0f);
}

}  // namespace
}  // namespace NimbraTest

// Point and overlap queries over box and circle colliders.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Runtime.h"

using namespace Engine;

namespace {
// Puts a new object at `at` and hands back the component added to it; the object stays reachable
// through gameObject(). The z of `at` matters, since it ranks the colliders that share a point.
template <class C>
C* Make(const char* tag, Vector3 at) {
    GameObject* o = GameObject::Create(GameObject::Desc{.name = tag, .tag = tag});
    o->transform().SetPosition(at);
    return o->AddComponent<C>();
}
}  // namespace

TEST(Physics2D, OverlapPointFindsTheColliderThereWithTheLowestZ) {
    Runtime rt;
    auto* yard = Make<BoxCollider2D>("Yard", {0, 0, 5});
    yard->size = {10, 10};
    auto* cat = Make<CircleCollider2D>("UnitCat", {1, 1, 0});
    auto* shop = Make<BoxCollider2D>("CatShop", {3, 0, 2});
    shop->offset = {1, 0};  // covers x 3.5 .. 4.5

    struct Case {
        Vector2 point;
        Collider2D* want;
    };
    // The point at x 1.4 is 0.4 from the cat's centre and inside the yard as well, and z 0 wins
    // over z 5. At 3.2 an unshifted shop (2.5 to 3.5) would answer, so getting the yard proves
    // that the offset counts.
    const Case cases[] = {
        {{1.4f, 1}, cat},  {{1.6f, 1}, yard},  {{4.4f, 0}, shop},
        {{3.2f, 0}, yard}, {{20, 0}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.want) << c.point.x << "," << c.point.y;

    cat->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 1}), yard) << "inactive objects are not found";
    shop->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4.4f, 0}), yard) << "disabled colliders are not found";
}

TEST(Physics2D, ScaleGrowsTheShapes) {
    Runtime rt;
    auto* box = Make<BoxCollider2D>("B", {0, 0, 0});
    // The default box is 1 by 1, so this scale gives half sizes of 1 and 1.5.
    box->transform().SetLocalScale({2, 3, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1.4f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
}

TEST(Physics2D, OverlapColliderFillsTheReusedListWithoutTheColliderItself) {
    Runtime rt;
    auto* dropped = Make<CircleCollider2D>("UnitCat", {0, 0, 0});
    auto* touching = Make<CircleCollider2D>("UnitCat", {0.9f, 0, 0});
    auto* apart = Make<CircleCollider2D>("UnitCat", {1.1f, 0, 0});
    auto* shop = Make<BoxCollider2D>("CatShop", {0, 0.9f, 0});  // box edge at y 0.4
    auto* corner =
        Make<BoxCollider2D>("Far", {0.9f, 0.9f, 0});  // corner at 0.4, 0.4: outside the circle
    (void)apart;
    (void)corner;

    std::vector<Collider2D*> results{shop, shop, shop};  // stale content is dropped
    // The circles have radius 0.5: `touching` is 0.9 away, under the sum of 1, and `apart` is 1.1
    // away. The corner at 0.4, 0.4 is about 0.57 from the centre, so comparing bounding boxes
    // alone would wrongly count it.
    EXPECT_EQ(Physics2D::OverlapCollider(*dropped, results), 2);
    EXPECT_EQ(results, (std::vector<Collider2D*>{touching, shop}));

    touching->gameObject().SetActive(false);
    Physics2D::OverlapCollider(*dropped, results);
    EXPECT_EQ(results, (std::vector<Collider2D*>{shop}));
}

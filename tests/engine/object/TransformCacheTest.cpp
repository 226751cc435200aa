// World maps are cached: every change made after a world value was read must
// show in the next read, for the object itself and everything below it. Each
// case builds the same chain twice, reads one (filling its caches), applies
// the change to both, and expects the read-before copy to match the fresh one.

#include <gtest/gtest.h>

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Runtime.h"

using namespace Engine;

namespace {

// Three objects in a line, root above mid above leaf. The struct only points at them and frees
// nothing.
struct Chain {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
};

// Builds the same chain on every call with the same flag: same values, set in the same order.
// ExpectSame relies on this, because it compares floats for exact equality. The names repeat from
// chain to chain, so the objects are reached through the returned pointers and not by Find.
Chain MakeChain(bool rect) {
    Chain c{};
    c.root = GameObject::Create(GameObject::Desc{.name = "root", .rect = rect});
    c.mid = GameObject::Create(GameObject::Desc{.name = "mid", .parent = c.root, .rect = rect});
    c.leaf = GameObject::Create(GameObject::Desc{.name = "leaf", .parent = c.mid, .rect = rect});
    // An offset and a turn on the root and an uneven scale on mid make the levels depend on each
    // other, so a stale map high up changes the numbers further down.
    c.root->transform().SetLocalPosition({5, -3, 1});
    c.root->transform().SetLocalEulerAngles({0, 0, 30});
    c.mid->transform().SetLocalPosition({2, 1, 0});
    c.mid->transform().SetLocalScale({2, 0.5f, 1});
    c.leaf->transform().SetLocalPosition({1, 4, 2});
    if (rect) {
        c.root->rectTransform()->SetSizeDelta({400, 800});
        // Anchors spread apart tie mid's size to its parent's, which is how resizing the root has
        // to reach it. The leaf's two anchors coincide, which ties it to one corner of mid
        // instead.
        c.mid->rectTransform()->SetAnchorMin({0, 0});
        c.mid->rectTransform()->SetAnchorMax({1, 0.5f});
        c.mid->rectTransform()->SetSizeDelta({-20, 0});
        c.leaf->rectTransform()->SetAnchorMin({1, 1});
        c.leaf->rectTransform()->SetAnchorMax({1, 1});
        c.leaf->rectTransform()->SetPivot({1, 1});
        c.leaf->rectTransform()->SetAnchoredPosition({-10, -10});
    }
    return c;
}

// The results are thrown away; the reads matter because they fill the caches. Objects made without
// a rect have a null rectTransform, hence the check.
void ReadAll(const Chain& c) {
    for (GameObject* o : {c.root, c.mid, c.leaf}) {
        (void)o->transform().position();
        if (o->rectTransform()) (void)o->rectTransform()->rect();
    }
}

// Compares exactly instead of within a tolerance: both chains have been given the same values and
// changes, so any difference comes from the earlier read.
void ExpectSame(const Chain& cached, const Chain& fresh) {
    const GameObject* a[] = {cached.root, cached.mid, cached.leaf};
    const GameObject* b[] = {fresh.root, fresh.mid, fresh.leaf};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(b[i]->name());
        const Transform& x = a[i]->transform();
        const Transform& y = b[i]->transform();
        EXPECT_EQ(x.position().x, y.position().x);
        EXPECT_EQ(x.position().y, y.position().y);
        EXPECT_EQ(x.position().z, y.position().z);
        EXPECT_EQ(x.localPosition().x, y.localPosition().x);
        EXPECT_EQ(x.localPosition().y, y.localPosition().y);
        // A position does not show the object's own turn or scale. Turning the root about z leaves
        // its position alone but moves its local point (1, 1, 0), so a mapped point is compared as
        // well.
        EXPECT_EQ(x.TransformPoint({1, 1, 0}).x, y.TransformPoint({1, 1, 0}).x);
        EXPECT_EQ(x.TransformPoint({1, 1, 0}).y, y.TransformPoint({1, 1, 0}).y);
        // Testing one side is enough, because both chains are built with the same flag.
        if (a[i]->rectTransform()) {
            Rect r = a[i]->rectTransform()->rect(), s = b[i]->rectTransform()->rect();
            EXPECT_EQ(r.x, s.x);
            EXPECT_EQ(r.y, s.y);
            EXPECT_EQ(r.width, s.width);
            EXPECT_EQ(r.height, s.height);
        }
    }
}

// One case of the table. The flag picks the kind of chain, and apply runs once on each of the two
// chains, so it must work only through its argument and keep no state between calls.
struct Change {
    const char* name;
    bool rect;
    std::function<void(const Chain&)> apply;
};

TEST(TransformCache, AChangeAfterAReadShowsInTheWholeSubtree) {
    Runtime rt;
    const Change changes[] = {
        {"root moves", false,
         [](const Chain& c) {
             c.root->transform().SetLocalPosition({-7, 2, 3});
         }},
        {"root turns", false,
         [](const Chain& c) {
             c.root->transform().SetLocalEulerAngles({0, 0, -75});
         }},
        {"mid turns about y", false,
         [](const Chain& c) {
             c.mid->transform().SetLocalEulerAngles({0, 40, 0});
         }},
        {"mid scales", false,
         [](const Chain& c) {
             c.mid->transform().SetLocalScale({3, 3, 1});
         }},
        {"leaf set in world", false,
         [](const Chain& c) {
             // A world position has to be turned into a local one through the objects above, so
             // this case also depends on their maps being right when the setter runs;
             // localPosition is compared for that reason.
             c.leaf->transform().SetPosition({9, 9, 9});
         }},
        {"root turned in world", false,
         [](const Chain& c) {
             c.root->transform().SetEulerAngles({0, 0, 10});
         }},
        {"mid reparented to root's parent", false,
         [](const Chain& c) { c.mid->transform().SetParent(nullptr, false); }},
        {"leaf reparented to root", false,
         [](const Chain& c) { c.leaf->transform().SetParent(&c.root->transform(), false); }},
        {"root resized", true,
         [](const Chain& c) {
             // Nothing is set on mid or leaf here. Their rects and places must follow from the
             // root's new size alone.
             c.root->rectTransform()->SetSizeDelta({600, 300});
         }},
        {"root pivot", true,
         [](const Chain& c) {
             c.root->rectTransform()->SetPivot({0, 1});
         }},
        {"mid anchors", true,
         [](const Chain& c) {
             c.mid->rectTransform()->SetAnchorMin({0.25f, 0.25f});
             c.mid->rectTransform()->SetAnchorMax({0.75f, 1});
         }},
        {"mid width with anchors", true,
         [](const Chain& c) { c.mid->rectTransform()->SetSizeWithCurrentAnchors(0, 50); }},
        {"mid anchored position", true,
         [](const Chain& c) {
             c.mid->rectTransform()->SetAnchoredPosition({30, -40});
         }},
        {"leaf local position", true,
         [](const Chain& c) {
             c.leaf->transform().SetLocalPosition({3, 3, 7});
         }},
    };
    // Each change gets two new chains, so no case builds on the one before. Chains of earlier
    // cases stay in the scene, untouched.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Chain cached = MakeChain(change.rect);
        Chain fresh = MakeChain(change.rect);
        // Only this chain is read. Reading the other one too would fill its caches as well, and
        // both could then be stale in the same way.
        ReadAll(cached);
        change.apply(cached);
        change.apply(fresh);
        ExpectSame(cached, fresh);
        // A second change after another read, to catch a cache left fresh by
        // the first refresh.
        ReadAll(cached);
        // The root moves whatever the first change was. In the case where mid was detached, the
        // root is no longer above mid and leaf, so there the same move must leave those two where
        // they are.
        cached.root->transform().SetLocalPosition({1, 2, 3});
        fresh.root->transform().SetLocalPosition({1, 2, 3});
        ExpectSame(cached, fresh);
    }
}

TEST(TransformCache, AnObjectAttachedUnderAMovedParentTakesItsPlace) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    // The caller owns a detached object until Attach takes it by move; after that only the
    // returned plain pointer is used.
    auto detached = GameObject::CreateDetached(GameObject::Desc{.name = "child"});
    detached->transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(detached->transform().position().x, 1);  // read while it has no parent
    GameObject* child = GameObject::Attach(std::move(detached), parent);
    // The position read before attaching was 1 and must not survive: 10 from the parent plus 1
    // gives 11. The later move to 20 gives 21, so the child also follows changes made after it was
    // attached.
    EXPECT_EQ(child->transform().position().x, 11);
    parent->transform().SetLocalPosition({20, 0, 0});
    EXPECT_EQ(child->transform().position().x, 21);
}

}  // namespace

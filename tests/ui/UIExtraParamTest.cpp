// Typed parameters: values per type and key, defaults, the no-overwrite
// rule, callbacks, and the pooled inner maps.

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "ui/framework/UIExtraParam.h"

using Nimbra::UIExtraParam;

// Exercises UIExtraParam as a bag of values addressed by type and key together. A set is taken
// from GetInstance, filled with PutExtra, read with GetExtra or HasExtra, and handed back through
// Release, which takes over the pointer. Reading a missing entry gives the type's default, so
// HasExtra is what tells a stored zero from no value.
TEST(UIExtraParam, ValuesAreKeptPerTypeAndKeyWithDefaultsForTheRest) {
    auto p = UIExtraParam::GetInstance();
    EXPECT_EQ(p->GetExtra<int>("count"), 0);
    EXPECT_FALSE(p->HasExtra<int>("count"));
    EXPECT_EQ(p->GetExtra<std::string>("text"), "");
    EXPECT_FALSE(p->GetExtra<UIExtraParam::Callback>("done"));

    p->PutExtra("count", 3);
    p->PutExtra("count", 2.5f);
    p->PutExtra("count", true);
    p->PutExtra("text", "猫咪数量达到上限");
    int calls = 0;
    // The lambda has a type of its own, yet it must be found again under Callback, the type that
    // readers ask for.
    p->PutExtra("done", [&] { ++calls; });
    EXPECT_EQ(p->GetExtra<int>("count"), 3) << "one key holds one value per type";
    EXPECT_FLOAT_EQ(p->GetExtra<float>("count"), 2.5f);
    EXPECT_TRUE(p->GetExtra<bool>("count"));
    EXPECT_FALSE(p->HasExtra<std::string>("count"));
    EXPECT_EQ(p->GetExtra<std::string>("text"), "猫咪数量达到上限");
    ASSERT_TRUE(p->HasExtra<UIExtraParam::Callback>("done")) << "a lambda is kept as the callback";
    p->GetExtra<UIExtraParam::Callback>("done")();
    EXPECT_EQ(calls, 1);

    p->PutExtra("empty", UIExtraParam::Callback{});
    EXPECT_FALSE(p->HasExtra<UIExtraParam::Callback>("empty")) << "an empty callback is ignored";
    UIExtraParam::Release(std::move(p));
}

TEST(UIExtraParam, AKeyIsNeverOverwrittenAndResetEmptiesTheSet) {
    auto p = UIExtraParam::GetInstance();
    p->PutExtra("n", 1);
    {
        NimbraTest::LogCapture capture;
        // Same key and same type as the first put, so this one is refused and logged; another type
        // under "n" would be accepted.
        p->PutExtra("n", 2);
        EXPECT_TRUE(capture.HasPart("PutExtra key already set; key=n; type=int"));
    }
    EXPECT_EQ(p->GetExtra<int>("n"), 1) << "the first value stays";

    p->PutExtra("f", 1.0f);
    // Counted while the set holds two inner maps, one for int and one for float. Reset returns
    // both, and the next int put takes one out again, which leaves one more than this count.
    const int pooledMaps = UIExtraParam::InnerPool::Pool().CountInactive();
    p->Reset();
    EXPECT_TRUE(p->empty());
    EXPECT_FALSE(p->HasExtra<int>("n"));
    EXPECT_EQ(UIExtraParam::InnerPool::Pool().CountInactive(), pooledMaps + 2)
        << "the inner maps go back to their pool";
    p->PutExtra("n", 2);
    EXPECT_EQ(p->GetExtra<int>("n"), 2) << "after a reset the key can be filled again";
    EXPECT_EQ(UIExtraParam::InnerPool::Pool().CountInactive(), pooledMaps + 1)
        << "and its map comes from the pool";
    UIExtraParam::Release(std::move(p));
}

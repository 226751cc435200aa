// The portrait cache: one download per URL, stored and announced on success,
// nothing on failure or for an empty URL.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EventCounter.h"
#include "host/UserPortraitManager.h"

namespace {

using Nimbra::PortraitImage;
using Nimbra::UserPortraitManager;

// Holds each transfer until the test finishes it.
class FakeHttp : public Nimbra::PortraitHttpClient {
public:
    // Never answers from inside the call, so a test can look at the cache while a transfer is
    // under way.
    void GetImage(const std::string& url, Done done) override {
        pending.push_back({url, std::move(done)});
    }
    // The callback is moved to a local before it runs, so it stays valid even if it starts another
    // transfer and the list reallocates. The entry itself stays, so the list's size counts all
    // transfers ever started. An index out of range throws.
    void Finish(size_t i, std::optional<PortraitImage> image) {
        auto done = std::move(pending.at(i).second);
        done(std::move(image));
    }
    std::vector<std::pair<std::string, Done>> pending;
};

class UserPortraitManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserPortraitManager::ResetForTests();
        UserPortraitManager::SetHttpClient(http);
    }
    void TearDown() override { UserPortraitManager::ResetForTests(); }

    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
};

TEST_F(UserPortraitManagerTest, SuccessStoresTheImageAndAnnouncesItsUrl) {
    std::string announced;
    // The event carries its URL in a shared instance, so it is copied while the event is being
    // raised.
    NimbraTest::EventCounter<UserPortraitManager::PortraitDownloadedEvent> downloads(
        [&] { announced = UserPortraitManager::PortraitDownloadedEvent::Instance().Url; });
    UserPortraitManager::Download("https://a/1.png");
    ASSERT_EQ(http->pending.size(), 1u);
    EXPECT_EQ(http->pending[0].first, "https://a/1.png");
    // A transfer under way is not yet a portrait.
    EXPECT_EQ(UserPortraitManager::GetPortrait("https://a/1.png"), nullptr);

    http->Finish(0, PortraitImage{{1, 2, 3}});
    auto image = UserPortraitManager::GetPortrait("https://a/1.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(downloads.count, 1);
    EXPECT_EQ(announced, "https://a/1.png");

    // The size would be 2 if this had gone to the client, as finished entries are not removed.
    UserPortraitManager::Download("https://a/1.png");  // cached: no second transfer
    EXPECT_EQ(http->pending.size(), 1u);
}

TEST_F(UserPortraitManagerTest, FailureEmptyUrlOrNoClientDoNothing) {
    NimbraTest::EventCounter<UserPortraitManager::PortraitDownloadedEvent> downloads;
    UserPortraitManager::Download("");
    EXPECT_TRUE(http->pending.empty());
    EXPECT_EQ(UserPortraitManager::GetPortrait(""), nullptr);

    UserPortraitManager::Download("https://a/2.png");
    // An empty optional is how the client reports a failed transfer.
    http->Finish(0, std::nullopt);
    EXPECT_EQ(UserPortraitManager::GetPortrait("https://a/2.png"), nullptr);

    http.reset();  // the client went away
    UserPortraitManager::Download("https://a/3.png");
    // Covers all three attempts: the empty URL, the failed transfer and the missing client.
    EXPECT_EQ(downloads.count, 0);
}

}  // namespace

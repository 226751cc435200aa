/*
 * Checks how game events travel from the call that raises them to their handlers through one bus.
 * A shared event hands over its one instance, so the tests compare addresses, while a pooled event
 * borrows an object and gives it back once the handlers have run. The subscription scope and the
 * direct bus calls are tested with the same events. Since bus, instances and pool outlive a test,
 * every subscription made here has to end within its own test.
 */
#include "core/events/GameEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/ScopedSubscription.h"

namespace {

using namespace Nimbra;

// Records the address of every event a handler receives.
struct Catcher {
    std::vector<const EventBase*> seen;
    void On(const EventBase& e) { seen.push_back(&e); }
};

// A shared event publishes its one Instance under its own class.
template <class T>
void ExpectSharedEventPublishesItsInstance() {
    // Declared before the subscription so that it is destroyed after it; in the other order the
    // bus would for a moment hold a handler pointing at a dead object.
    Catcher catcher;
    auto sub = ScopedSubscription::Make<T>(EventHandler::Of<&Catcher::On>(catcher));
    T::NotifyEvent();
    T::NotifyEvent();
    const std::vector<const EventBase*> expected{&T::Instance(), &T::Instance()};
    EXPECT_EQ(catcher.seen, expected) << EventType::Of<T>().Name();
}

TEST(GameEventsTest, EverySharedEventPublishesItsInstanceUnderItsOwnClass) {
    // The types cannot be deduced from arguments, so they are given in an explicit operator()
    // call, and the comma fold runs the check once for each class in the list. A new shared event
    // needs an entry there to be covered.
    [&]<class... T>() {
        (ExpectSharedEventPublishesItsInstance<T>(), ...);
    }.template
    operator()<CatDataChangeEvent, FishDataChangeEvent, RedDataChangeEvent, HostDataChangeEvent,
               GuideCompleteEvent, DownloadStorageEvent, PortraitDownloadedEvent,
               ServerVideoCoinRespEvent, ServerWithdrawConfigRespEvent,
               ServerWithdrawHistoryRespEvent, AudioChangeEvent, CashLotteryUpdateEvent,
               DepositPointUpdateEvent, DrawPointUpdateEvent, GameTaskUpdateEvent,
               LuckyWheelUpdateEvent, MissionRPEvent, RedPointUpdateEvent,
               SignVideoPointUpdateEvent, UserVipUpdateEvent>();
}

TEST(GameEventsTest, PayloadIsSetOnTheSharedObjectBeforeThePublish) {
    std::string url, coinType;
    int owner = 0;
    auto a = ScopedSubscription::Make<PortraitDownloadedEvent>(EventHandler::Keyed(
        &owner, 1,
        [&](const EventBase& e) { url = static_cast<const PortraitDownloadedEvent&>(e).Url; }));
    auto b = ScopedSubscription::Make<ServerVideoCoinRespEvent>(
        EventHandler::Keyed(&owner, 2, [&](const EventBase& e) {
            coinType = static_cast<const ServerVideoCoinRespEvent&>(e).ServerVideoCoinType;
        }));
    PortraitDownloadedEvent::NotifyEvent("http://portrait/1.png");
    ServerVideoCoinRespEvent::NotifyEvent("double");
    EXPECT_EQ(url, "http://portrait/1.png");
    EXPECT_EQ(coinType, "double");
    // The payload stays on the shared instance after the publish, until the next one overwrites
    // it, so a handler that needs it later must copy it.
    EXPECT_EQ(PortraitDownloadedEvent::Instance().Url, "http://portrait/1.png");
}

TEST(GameEventsTest, PooledEventTakesAnObjectFromThePoolAndGivesItBackEvenWhenAHandlerFails) {
    auto& pool = GenericPool<CashTaskVideoPointUpdateEvent>::Pool();
    // The pool outlives this test, so it is emptied first; objects left by earlier code would
    // upset the counts below.
    pool.Clear();
    Catcher catcher;
    bool fail = false;
    int owner = 0;
    auto sub = ScopedSubscription::Make<CashTaskVideoPointUpdateEvent>(
        EventHandler::Keyed(&owner, 1, [&](const EventBase& e) {
            catcher.On(e);
            if (fail) throw std::runtime_error("handler broke");
        }));

    CashTaskVideoPointUpdateEvent::NotifyEvent();
    EXPECT_EQ(pool.CountInactive(), 1);
    fail = true;
    EXPECT_THROW(CashTaskVideoPointUpdateEvent::NotifyEvent(), std::runtime_error);
    // Still 1: the object went back although the exception left NotifyEvent. Had it been lost, the
    // count would be 0 here.
    EXPECT_EQ(pool.CountInactive(), 1);
    ASSERT_EQ(catcher.seen.size(), 2u);
    EXPECT_EQ(catcher.seen[0], catcher.seen[1]);  // the same pooled object both times
    EXPECT_EQ(pool.CountAll(), 1);

    auto taken = CashTaskVideoPointUpdateEvent::GetInstance();
    EXPECT_EQ(taken.get(), catcher.seen[0]);
    CashTaskVideoPointUpdateEvent::Release(std::move(taken));
    EXPECT_EQ(pool.CountInactive(), 1);
}

TEST(ScopedSubscriptionTest, UnsubscribesWhenItEndsAndMovesItsDuty) {
    Catcher catcher;
    const auto handler = EventHandler::Of<&Catcher::On>(catcher);
    {
        auto sub = ScopedSubscription::Make<FishDataChangeEvent>(handler);
        EXPECT_TRUE(EventManager::Bus().IsSubscribed(handler));
        ScopedSubscription moved = std::move(sub);
        // A moved-from subscription must be inactive, since both objects are destroyed at the
        // closing brace and only one may undo the subscription.
        EXPECT_FALSE(sub.IsActive());
        EXPECT_TRUE(moved.IsActive());
        FishDataChangeEvent::NotifyEvent();
    }
    EXPECT_FALSE(EventManager::Bus().IsSubscribed(handler));
    FishDataChangeEvent::NotifyEvent();
    EXPECT_EQ(catcher.seen.size(), 1u);

    // A once-subscription that has fired leaves nothing for the scope to undo.
    auto once = ScopedSubscription::Make<FishDataChangeEvent>(handler, true);
    FishDataChangeEvent::NotifyEvent();
    FishDataChangeEvent::NotifyEvent();
    EXPECT_EQ(catcher.seen.size(), 2u);
    once.Reset();
    EXPECT_FALSE(once.IsActive());
}

TEST(EventManagerTest, ForwardsToTheOneBusOfTheGame) {
    Catcher catcher;
    const auto handler = EventHandler::Of<&Catcher::On>(catcher);
    EventManager::Subscribe<CatDataChangeEvent>(handler);
    EventManager::Publish<CatDataChangeEvent>(CatDataChangeEvent::Instance());
    EventManager::UnSubscribe<CatDataChangeEvent>(handler);
    EventManager::Publish<CatDataChangeEvent>(CatDataChangeEvent::Instance());
    EventManager::SubscribeOnce<CatDataChangeEvent>(handler);
    CatDataChangeEvent::NotifyEvent();
    CatDataChangeEvent::NotifyEvent();
    // One from the plain subscription and one from the once-subscription; the publishes after
    // UnSubscribe and after the first once-call add nothing.
    EXPECT_EQ(catcher.seen.size(), 2u);
    EXPECT_EQ(&EventManager::Bus(), &EventManager::Bus());
    EXPECT_THROW(
        EventManager::Publish<CatDataChangeEvent>(static_cast<const CatDataChangeEvent*>(nullptr)),
        std::invalid_argument);
}

}  // namespace

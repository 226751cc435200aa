/*
 * Pins down how an event bus orders, limits and ends its subscriptions. The fixture gives each
 * test its own bus and a journal; handlers append to that journal, and comparing it with an exact
 * list exposes missing, extra and misplaced calls alike. Handlers come from Probe methods, free
 * functions or an owner with a key, and that identity decides whether two of them count as the
 * same subscription. Other tests check what a publish does when a handler publishes, changes
 * subscriptions or throws, and which exception or log line answers wrong use.
 */
#include "core/EventBus.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace {

using Nimbra::EventBase;
using Nimbra::EventBus;
using Nimbra::EventHandler;
using Nimbra::EventType;

struct PingEvent : EventBase {
    int value = 0;
};
struct PongEvent : EventBase {};
// Being a PingEvent as well, it can be published under either type, which separates the key named
// by the caller from the object's real class.
struct LoudPingEvent : PingEvent {};

// A subscriber that writes "<name>.<method>" into a shared journal.
struct Probe {
    std::string name;
    std::vector<std::string>* journal;

    void OnA(const EventBase&) { journal->push_back(name + ".A"); }
    void OnB(const EventBase&) { journal->push_back(name + ".B"); }
    // Takes the concrete event and not EventBase, so a handler made from it is tied to PingEvent.
    // The value goes into the journal text: 7 gives "p.Ping7".
    void OnPing(const PingEvent& e) {
        journal->push_back(name + ".Ping" + std::to_string(e.value));
    }
    void OnConst(const EventBase&) const { journal->push_back(name + ".Const"); }
};

// A free function has no receiver to reach the fixture through, hence the global pointer; while it
// is null the free handlers write nothing.
std::vector<std::string>* g_freeJournal = nullptr;
void FreeHandler(const EventBase&) {
    if (g_freeJournal) g_freeJournal->push_back("free");
}
void OtherFreeHandler(const EventBase&) {
    if (g_freeJournal) g_freeJournal->push_back("other");
}

class EventBusTest : public ::testing::Test {
protected:
    // Owner and key alone form the identity; the text plays no part in it. A test can therefore
    // unsubscribe by building the handler again with the same owner and key. The lambda captures
    // the fixture, so the handler must not be called after the fixture is gone.
    EventHandler Note(const void* owner, int key, std::string text) {
        return EventHandler::Keyed(owner, key,
                                   [this, text](const EventBase&) { journal.push_back(text); });
    }

    EventBus<EventBase> bus;
    std::vector<std::string> journal;
    PingEvent ping;
    PongEvent pong;
};

TEST_F(EventBusTest, HandlersAreEqualByReceiverAndMethod) {
    Probe p1{"p1", &journal}, p2{"p2", &journal};
    int owner = 0, otherOwner = 0;
    struct Case {
        const char* what;
        EventHandler a, b;
        bool equal;
    };
    // The two keyed handlers that differ only in text must be equal. The last row shows that a
    // null owner with key 0 is still a real handler and not the empty one.
    const Case cases[] = {
        {"same object, same method", EventHandler::Of<&Probe::OnA>(p1),
         EventHandler::Of<&Probe::OnA>(p1), true},
        {"same object, other method", EventHandler::Of<&Probe::OnA>(p1),
         EventHandler::Of<&Probe::OnB>(p1), false},
        {"other object, same method", EventHandler::Of<&Probe::OnA>(p1),
         EventHandler::Of<&Probe::OnA>(p2), false},
        {"const method", EventHandler::Of<&Probe::OnConst>(p1),
         EventHandler::Of<&Probe::OnConst>(p1), true},
        {"free function", EventHandler::Of<&FreeHandler>(), EventHandler::Of<&FreeHandler>(), true},
        {"other free function", EventHandler::Of<&FreeHandler>(),
         EventHandler::Of<&OtherFreeHandler>(), false},
        {"keyed, same owner and key", Note(&owner, 1, "x"), Note(&owner, 1, "y"), true},
        {"keyed, other key", Note(&owner, 1, "x"), Note(&owner, 2, "x"), false},
        {"keyed, other owner", Note(&owner, 1, "x"), Note(&otherOwner, 1, "x"), false},
        {"empty handlers", EventHandler(), EventHandler(), true},
        {"empty and keyed", EventHandler(), Note(nullptr, 0, "x"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // Equal handlers must hash alike or a hashed lookup would miss them. Unequal ones may
        // share a hash, so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(EventHandler::Hash{}(c.a), EventHandler::Hash{}(c.b)) << c.what;
        }
    }
}

TEST_F(EventBusTest, PublishReachesSubscribersInOrderOnlyUnderTheirType) {
    Probe a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    bus.Publish<PingEvent>(ping);  // nobody subscribed: nothing happens
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(a));
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(b));
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(c));
    // Probe a appears under both types through different methods, since the same handler could not
    // be subscribed a second time.
    bus.Subscribe<PongEvent>(EventHandler::Of<&Probe::OnB>(a));

    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.A", "b.A", "c.A"}));

    journal.clear();
    bus.Publish<PongEvent>(pong);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B"}));
}

TEST_F(EventBusTest, KeyIsTheStaticTypeNamedByTheCaller) {
    Probe p{"p", &journal};
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(p));
    // OnB and not OnA again: one handler may hold only one subscription, and the different text
    // also shows which list was used.
    bus.Subscribe<LoudPingEvent>(EventHandler::Of<&Probe::OnB>(p));
    LoudPingEvent loud;

    bus.Publish<PingEvent>(loud);  // a LoudPingEvent published as a PingEvent
    EXPECT_EQ(journal, (std::vector<std::string>{"p.A"}));
    journal.clear();
    bus.Publish<LoudPingEvent>(loud);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.B"}));
}

TEST_F(EventBusTest, OnceSubscriptionEndsAfterFirstPublishAndMaySubscribeAgain) {
    Probe once{"once", &journal}, always{"always", &journal};
    const auto onceHandler = EventHandler::Of<&Probe::OnA>(once);
    bus.SubscribeOnce<PingEvent>(onceHandler);
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(always));

    bus.Publish<PingEvent>(ping);
    bus.Publish<PingEvent>(ping);
    // The first publish calls both handlers, the second only the lasting one, which gives three
    // entries and leaves one subscription.
    EXPECT_EQ(journal, (std::vector<std::string>{"once.A", "always.A", "always.A"}));
    EXPECT_EQ(bus.SubscriptionCount(EventType::Of<PingEvent>()), 1u);
    EXPECT_FALSE(bus.IsSubscribed(onceHandler));

    // The ended once-subscription leaves no record behind.
    EXPECT_NO_THROW(bus.Subscribe<PongEvent>(onceHandler));
}

// A handler's identity is unique over the whole bus and not per event type. A second subscribe
// throws whichever type it names and whether or not it is a once-subscription, and the handler
// becomes free again after Unsubscribe.
TEST_F(EventBusTest, HandlerIsSubscribedOnceAcrossAllTypes) {
    Probe p{"p", &journal};
    const auto handler = EventHandler::Of<&Probe::OnA>(p);
    bus.Subscribe<PingEvent>(handler);

    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to this plain function pointer
        // and receive the bus and handler as arguments.
        void (*subscribe)(EventBus<EventBase>&, const EventHandler&);
    };
    const Case cases[] = {
        {"same type",
         [](EventBus<EventBase>& b, const EventHandler& h) { b.Subscribe<PingEvent>(h); }},
        {"other type",
         [](EventBus<EventBase>& b, const EventHandler& h) { b.Subscribe<PongEvent>(h); }},
        {"once, same type",
         [](EventBus<EventBase>& b, const EventHandler& h) { b.SubscribeOnce<PingEvent>(h); }},
    };
    for (const Case& c : cases) {
        try {
            c.subscribe(bus, EventHandler::Of<&Probe::OnA>(p));  // made separately, equal
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::invalid_argument& e) {
            // Only this part of the message is fixed; the rest of the text may change.
            EXPECT_NE(std::string(e.what()).find("already subscribed"), std::string::npos)
                << e.what();
        }
    }
    // The first subscription is untouched: still one call per publish.
    bus.Publish<PingEvent>(ping);
    // This publish must add nothing, which shows that the refused subscribe under PongEvent left
    // no entry behind.
    bus.Publish<PongEvent>(pong);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.A"}));

    bus.Unsubscribe<PingEvent>(handler);
    EXPECT_NO_THROW(bus.Subscribe<PongEvent>(handler));
}

TEST_F(EventBusTest, UnsubscribeRemovesOnlyThatHandler) {
    Probe a{"a", &journal}, b{"b", &journal};
    bus.Unsubscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(a));  // not subscribed: nothing
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(a));
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(b));

    bus.Unsubscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(a));
    bus.Unsubscribe<PingEvent>(EventHandler::Of<&Probe::OnB>(b));  // other method: nothing
    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.A"}));
}

TEST_F(EventBusTest, UnsubscribeUnderAnotherTypeKeepsTheSubscription) {
    NimbraTest::LogCapture log;
    Probe p{"p", &journal};
    const auto handler = EventHandler::Of<&Probe::OnA>(p);
    bus.Subscribe<PingEvent>(handler);

    // Naming the wrong type neither throws nor removes anything. The bus logs it and keeps the
    // entry under PingEvent, so a caller that mixes up types goes on receiving events.
    bus.Unsubscribe<PongEvent>(handler);

    EXPECT_TRUE(log.HasPart("UnSubscribe; handler is subscribed under another type"));
    EXPECT_TRUE(bus.IsSubscribed(handler));
    EXPECT_THROW(bus.Subscribe<PingEvent>(handler), std::invalid_argument);  // no second copy
    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.A"}));
}

TEST_F(EventBusTest, MissingHandlerOrEventIsAnInvalidArgument) {
    struct Case {
        const char* what;
        void (*call)(EventBus<EventBase>&);
        // The whole text is compared: a missing handler reports "action" and a missing event
        // "eventClass".
        const char* message;
    };
    const Case cases[] = {
        {"Subscribe", [](EventBus<EventBase>& b) { b.Subscribe<PingEvent>(EventHandler()); },
         "action"},
        {"SubscribeOnce",
         [](EventBus<EventBase>& b) { b.SubscribeOnce<PingEvent>(EventHandler()); }, "action"},
        {"Unsubscribe", [](EventBus<EventBase>& b) { b.Unsubscribe<PingEvent>(EventHandler()); },
         "action"},
        {"Keyed without a function",
         [](EventBus<EventBase>& b) {
             // An owner and key without a function to call count as no handler, so the key 1 does
             // not make this one valid.
             b.Subscribe<PingEvent>(EventHandler::Keyed(nullptr, 1, {}));
         },
         "action"},
        {"Publish",
         [](EventBus<EventBase>& b) {
             // The cast gives the null an event pointer type, so the call reaches the pointer form
             // of Publish and not the one taking a reference.
             b.Publish<PingEvent>(static_cast<const PingEvent*>(nullptr));
         },
         "eventClass"},
    };
    Probe p{"p", &journal};
    // A live subscriber is needed here: without one, an empty journal would not show that the null
    // publish stopped early.
    bus.Subscribe<PingEvent>(EventHandler::Of<&Probe::OnA>(p));
    for (const Case& c : cases) {
        try {
            c.call(bus);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    EXPECT_TRUE(journal.empty());  // the null publish failed before any handler

    // A subscription called directly checks for null itself and answers with its own message,
    // different from the one the bus gives.
    const Nimbra::SubScription<EventBase> sub(EventHandler::Of<&Probe::OnA>(p), false);
    try {
        sub.Publish(nullptr);
        ADD_FAILURE() << "SubScription::Publish(nullptr): no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Subscript Publish, eventClass isnot TEventClass");
    }
}

TEST_F(EventBusTest, TypedHandlerReadsThePayloadAndOnlyFitsItsOwnType) {
    Probe p{"p", &journal};
    const auto handler = EventHandler::Of<&Probe::OnPing>(p);
    // The match is on the exact type. Even LoudPingEvent, which derives from PingEvent, is
    // refused, although its objects would convert to the parameter.
    EXPECT_THROW(bus.Subscribe<PongEvent>(handler), std::invalid_argument);
    EXPECT_THROW(bus.Subscribe<LoudPingEvent>(handler), std::invalid_argument);
    bus.Subscribe<PingEvent>(handler);
    ping.value = 7;
    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Ping7"}));
}

// The inner publish starts after ping-once has run but before the outer walk ends. Its cleanup
// must remove only pong-once and leave the outer publish's pending removal in place, or ping-once
// would run again or the counts below would be wrong.
TEST_F(EventBusTest, NestedPublishOfAnotherTypeRunsToItsEndFirstAndKeepsItsOwnOnceNotes) {
    int owner = 0;
    // All five handlers share one owner, so their keys 1 to 5 must differ to count as separate
    // subscriptions.
    bus.SubscribeOnce<PingEvent>(Note(&owner, 1, "ping-once"));
    bus.Subscribe<PingEvent>(EventHandler::Keyed(&owner, 2, [this](const EventBase&) {
        journal.push_back("ping-publishes-pong");
        bus.Publish<PongEvent>(pong);
        journal.push_back("ping-after-pong");
    }));
    bus.Subscribe<PingEvent>(Note(&owner, 3, "ping-last"));
    bus.SubscribeOnce<PongEvent>(Note(&owner, 4, "pong-once"));
    bus.Subscribe<PongEvent>(Note(&owner, 5, "pong"));

    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"ping-once", "ping-publishes-pong", "pong-once",
                                                 "pong", "ping-after-pong", "ping-last"}));
    // Three ping handlers less the once-subscription leave 2; two pong handlers less theirs leave
    // 1.
    EXPECT_EQ(bus.SubscriptionCount(EventType::Of<PingEvent>()), 2u);
    EXPECT_EQ(bus.SubscriptionCount(EventType::Of<PongEvent>()), 1u);

    journal.clear();
    bus.Publish<PingEvent>(ping);
    EXPECT_EQ(journal, (std::vector<std::string>{"ping-publishes-pong", "pong", "ping-after-pong",
                                                 "ping-last"}));
}

TEST_F(EventBusTest, ChangingTheWalkedListFailsWhenTheWalkMovesOn) {
    struct Case {
        const char* what;
        // Selects which of the three handlers makes the change: the third when true, the second
        // when false.
        bool changeInLastHandler;
        void (*change)(EventBus<EventBase>&, const void* owner);
    };
    const Case cases[] = {
        {"subscribe same type", false,
         [](EventBus<EventBase>& b, const void* o) {
             // Key 9 lies outside the keys 1 to 3 used below, so this is a new subscription and
             // not a refused duplicate.
             b.Subscribe<PingEvent>(EventHandler::Keyed(o, 9, [](auto&) {}));
         }},
        {"unsubscribe a later handler", false,
         [](EventBus<EventBase>& b, const void* o) {
             // The empty lambda does not matter: owner and key 3 are enough to match the third
             // handler.
             b.Unsubscribe<PingEvent>(EventHandler::Keyed(o, 3, [](auto&) {}));
         }},
        {"change in the last handler", true,
         [](EventBus<EventBase>& b, const void* o) {
             // There is no handler left to call after this one, yet the publish must still fail,
             // so the change has to be noticed on the step that finds the end of the list.
             b.Subscribe<PingEvent>(EventHandler::Keyed(o, 9, [](auto&) {}));
         }},
    };
    for (const Case& c : cases) {
        // Each case changes its bus in the middle of a publish, so the next one starts with a new
        // bus.
        EventBus<EventBase> local;
        journal.clear();
        int owner = 0;
        const int changer = c.changeInLastHandler ? 3 : 2;
        for (int key = 1; key <= 3; ++key) {
            // The key is captured by value because the loop variable changes and is gone by the
            // time the handler runs; the rest is captured by reference and outlives the publish.
            local.Subscribe<PingEvent>(EventHandler::Keyed(&owner, key, [&, key](const EventBase&) {
                journal.push_back(std::to_string(key));
                if (key == changer) c.change(local, &owner);
            }));
        }
        try {
            local.Publish<PingEvent>(ping);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::logic_error& e) {
            // std::invalid_argument is a logic_error too, so the type alone would also accept a
            // refused subscribe; the message tells them apart.
            EXPECT_NE(std::string(e.what()).find("subscriptions changed during their own publish"),
                      std::string::npos)
                << e.what();
        }
        // The handler making the change still finishes. With a change in handler 2 the third never
        // runs, leaving "1" and "2"; with a change in handler 3 all have run.
        const std::vector<std::string> ran = c.changeInLastHandler
                                                 ? std::vector<std::string>{"1", "2", "3"}
                                                 : std::vector<std::string>{"1", "2"};
        EXPECT_EQ(journal, ran) << c.what;
    }

    // Other types may change freely from inside a handler.
    int owner = 0;
    // Subscribing and unsubscribing PongEvent leaves the PingEvent list being walked as it was.
    // The second Note only has to repeat owner and key to find the first.
    bus.Subscribe<PingEvent>(EventHandler::Keyed(&owner, 1, [&](const EventBase&) {
        bus.Subscribe<PongEvent>(Note(&owner, 2, "pong"));
        bus.Unsubscribe<PongEvent>(Note(&owner, 2, "pong"));
    }));
    EXPECT_NO_THROW(bus.Publish<PingEvent>(ping));
}

// A throwing handler cuts the publish short: later handlers are skipped and the exception reaches
// the caller unchanged. The once-handler that already ran stays subscribed, because
// once-subscriptions are removed only when the walk completes.
TEST_F(EventBusTest, HandlerFailureEndsThePublishKeepsItsOnceNotesAndReleasesTheLock) {
    int owner = 0;
    bool fail = true;
    bus.SubscribeOnce<PingEvent>(Note(&owner, 1, "once"));
    bus.Subscribe<PingEvent>(EventHandler::Keyed(&owner, 2, [&](const EventBase&) {
        journal.push_back("thrower");
        if (fail) throw std::runtime_error("handler broke");
    }));
    bus.Subscribe<PingEvent>(Note(&owner, 3, "after"));

    try {
        bus.Publish<PingEvent>(ping);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler broke");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"once", "thrower"}));

    // Another thread can take the lock: the failed publish let it go. (Detached,
    // so a lock left held fails this check instead of hanging the program.)
    std::promise<void> published;
    // The future has to be taken before the promise is moved into the thread.
    auto done = published.get_future();
    // A second thread is needed because nested publishes work on one thread, so publishing again
    // from here would prove nothing about the lock. The lambda is mutable because set_value
    // changes the promise it owns.
    std::thread([&bus = bus, &pong = pong, p = std::move(published)]() mutable {
        bus.Publish<PongEvent>(pong);
        p.set_value();
    }).detach();
    // The wait ends as soon as the publish is done; the 30 seconds only limit how long a failure
    // takes.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);

    // The once-subscription was not removed by the failed publish.
    fail = false;
    journal.clear();
    bus.Publish<PingEvent>(ping);
    // "once" shows up a second time because the failed publish kept it; this publish completes and
    // reaches "after".
    EXPECT_EQ(journal, (std::vector<std::string>{"once", "thrower", "after"}));
}

}  // namespace

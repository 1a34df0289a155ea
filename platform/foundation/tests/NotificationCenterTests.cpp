#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

using qv::Notification;
using qv::NotificationCenter;
using qv::ObserverId;

namespace {

struct MatchCase
{
    const char *label;
    QString observedName;
    QVariant observedObject;
    QString postedName;
    QVariant postedObject;
    bool delivered;
};

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.label;
}

class NotificationCenterMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(NotificationCenterMatch, DeliversByNameAndObject)
{
    const MatchCase &c = GetParam();
    NotificationCenter center;
    int calls = 0;
    center.addObserver(c.observedName, [&](const Notification &) { ++calls; }, c.observedObject);
    center.post(c.postedName, c.postedObject);
    EXPECT_EQ(calls, c.delivered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationCenterMatch,
    ::testing::Values(
        MatchCase{"SameNameAnyObject", "Device Attached 1234", {}, "Device Attached 1234", QString("engine"), true},
        MatchCase{"OtherName", "Device Attached 1234", {}, "Device Attached 123", {}, false},
        MatchCase{"NameIsCaseSensitive", "CommandReply", {}, "commandreply", {}, false},
        MatchCase{"SameObject", "CommandReply", QString("engine"), "CommandReply", QString("engine"), true},
        MatchCase{"OtherObject", "CommandReply", QString("engine"), "CommandReply", QString("updater"), false},
        MatchCase{"ObjectFilterNeedsAnObject", "CommandReply", QString("engine"), "CommandReply", {}, false},
        MatchCase{"NumericObjectAcrossTypes", "CommandReply", QVariant(7), "CommandReply", QVariant(qint64(7)), true},
        MatchCase{"EmptyNameHearsAll", "", {}, "Anything at all", QVariant(3), true},
        MatchCase{"EmptyNameKeepsObjectFilter", "", QVariant(3), "Anything", QVariant(4), false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(NotificationCenterTest, DeliversSynchronouslyOnThePostingThreadInOrder)
{
    NotificationCenter center;
    std::vector<int> order;
    std::thread::id seenOn;
    QVariantMap seenInfo;
    center.addObserver("Changed", [&](const Notification &n) {
        order.push_back(1);
        seenOn = std::this_thread::get_id();
        seenInfo = n.userInfo;
    });
    center.addObserver("Changed", [&](const Notification &) { order.push_back(2); });
    center.addObserver("Changed", [&](const Notification &) { order.push_back(3); });

    const QVariantMap info{{"MessageID", 51}, {"Nested", QVariantMap{{"a", QVariantList{1, "two"}}}}};
    std::thread poster([&] { center.post("Changed", {}, info); });
    const auto posterId = poster.get_id();
    poster.join();

    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seenOn, posterId);
    EXPECT_EQ(seenInfo, info);
}

TEST(NotificationCenterTest, ChangesDuringDeliveryTakeEffectAtOnce)
{
    NotificationCenter center;
    std::vector<QString> calls;
    ObserverId second = 0;
    ObserverId self = 0;
    ObserverId added = 0;
    self = center.addObserver("Tick", [&](const Notification &) {
        calls.push_back("first");
        center.removeObserver(second); // later in this delivery: must not be called
        center.removeObserver(self);   // itself: gone from the next post on
        added = center.addObserver("Tick", [&](const Notification &) { calls.push_back("added"); });
    });
    second = center.addObserver("Tick", [&](const Notification &) { calls.push_back("second"); });
    center.addObserver("Tick", [&](const Notification &) { calls.push_back("third"); });

    center.post("Tick");
    EXPECT_EQ(calls, (std::vector<QString>{"first", "third"}));
    calls.clear();
    center.post("Tick");
    EXPECT_EQ(calls, (std::vector<QString>{"third", "added"}));
    EXPECT_NE(added, 0u);
}

TEST(NotificationCenterTest, RemovesByIdAndByOwner)
{
    NotificationCenter center;
    int owned = 0;
    int other = 0;
    int ownerTag = 0;
    center.addObserver("A", [&](const Notification &) { ++owned; }, {}, &ownerTag);
    center.addObserver("B", [&](const Notification &) { ++owned; }, {}, &ownerTag);
    const ObserverId single = center.addObserver("A", [&](const Notification &) { ++other; });
    center.addObserver("A", [&](const Notification &) { ++other; });

    center.removeObservers(nullptr); // removes nothing
    center.removeObservers(&ownerTag);
    center.removeObserver(single);
    center.removeObserver(single); // again: harmless
    center.removeObserver(0);
    center.post("A");
    center.post("B");
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(center.addObserver("A", nullptr), 0u);
}

TEST(NotificationCenterTest, RemovalWaitsForACallRunningOnAnotherThread)
{
    NotificationCenter center;
    std::mutex m;
    std::condition_variable cv;
    bool entered = false;
    bool release = false;
    std::atomic<bool> finished{false};
    std::atomic<int> calls{0};

    const ObserverId id = center.addObserver("Slow", [&](const Notification &) {
        ++calls;
        std::unique_lock lock(m);
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        lock.unlock();
        finished = true;
    });
    std::thread poster([&] { center.post("Slow"); });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return entered; });
    }
    bool finishedWhenRemoved = false;
    std::thread remover([&] {
        {
            std::lock_guard lock(m);
            release = true;
            cv.notify_all();
        }
        center.removeObserver(id);
        finishedWhenRemoved = finished;
    });
    remover.join();
    poster.join();
    EXPECT_TRUE(finishedWhenRemoved);
    center.post("Slow");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, ConcurrentPostsAndChangesStayConsistent)
{
    NotificationCenter center;
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    center.addObserver("Load", [&](const Notification &) { ++delivered; });

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                center.post("Load", i);
        });
    }
    threads.emplace_back([&] {
        while (!stop) {
            const ObserverId id = center.addObserver("Load", [](const Notification &) {});
            center.removeObserver(id);
        }
    });
    for (int t = 0; t < 4; ++t)
        threads[t].join();
    stop = true;
    threads.back().join();
    EXPECT_EQ(delivered, 4 * 500);
}

TEST(NotificationCenterTest, DefaultCenterIsOneObject)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    int calls = 0;
    auto &center = NotificationCenter::defaultCenter();
    const ObserverId id = center.addObserver("qv test default centre", [&](const Notification &) { ++calls; });
    center.post("qv test default centre");
    center.removeObserver(id);
    center.post("qv test default centre");
    EXPECT_EQ(calls, 1);
}

} // namespace

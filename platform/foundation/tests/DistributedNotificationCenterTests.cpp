#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using qv::DistributedNotificationCenter;
using qv::Notification;
using qv::ObserverId;

namespace {

bool spinUntil(const std::function<bool()> &done, int limitMs = 10000)
{
    QTimer tick;
    tick.start(5);
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QVariantMap nestedUserInfo()
{
    return {
        {"MessageID", qint64(51)},
        {"TheReplyForProfiles", true},
        {"Ratio", 0.25},
        {"Title", QString::fromUtf8("Low Battery \xe2\x80\x93 \xc3\xa9t\xc3\xa9")},
        {"Bytes", QByteArray("\x00\x01\xfe\xff", 4)},
        {"When", QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)},
        {"Profiles",
         QVariantList{QVariantMap{{"ProfileID", qint64(1)}, {"Name", "Game"}},
                      QVariantMap{{"ProfileID", qint64(2)},
                                  {"Layers", QVariantMap{{"Inner", QVariantMap{{"Deep", QVariantList{qint64(7), "x"}}}}}}}}},
        {"Empty", QVariantMap()},
    };
}

// Everything the observers of one test heard.
struct Heard
{
    std::mutex mutex;
    std::vector<Notification> items;

    qv::NotificationHandler recorder()
    {
        return [this](const Notification &n) {
            std::lock_guard lock(mutex);
            items.push_back(n);
        };
    }
    int count(const QString &name)
    {
        std::lock_guard lock(mutex);
        return int(std::count_if(items.begin(), items.end(), [&](const Notification &n) { return n.name == name; }));
    }
};

class DistributedNotificationCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no D-Bus session bus";
        // Tests of other processes share the bus: every name carries a token.
        token = QUuid::createUuid().toString(QUuid::Id128).left(12);
        center = std::make_unique<DistributedNotificationCenter>();
        ASSERT_TRUE(center->isConnected());
        // QtDBus holds back signals until the event loop has run once and may
        // hand over those held back after newer ones; start past that point.
        flush();
    }

    QString name(const QString &base) const { return base + QLatin1Char(' ') + token; }

    // Posts a marker and waits for it; signals of one sender arrive in order,
    // so everything posted before has been handled.
    void flush()
    {
        Heard marker;
        const ObserverId id = center->addObserver(name("Marker"), marker.recorder());
        ASSERT_TRUE(center->post(name("Marker")));
        ASSERT_TRUE(spinUntil([&] { return marker.count(name("Marker")) == 1; }));
        center->removeObserver(id);
    }

    QString token;
    std::unique_ptr<DistributedNotificationCenter> center;
};

TEST_F(DistributedNotificationCenterTest, RoundTripKeepsNameObjectAndNestedUserInfo)
{
    Heard heard;
    const QString device = name("Device Attached 1234");
    ASSERT_NE(center->addObserver(device, heard.recorder()), 0u);
    ASSERT_TRUE(center->post(device, "engine", nestedUserInfo()));
    ASSERT_TRUE(center->post(device));
    ASSERT_TRUE(spinUntil([&] { return heard.count(device) == 2; }));

    std::lock_guard lock(heard.mutex);
    EXPECT_EQ(heard.items[0].name, device);
    EXPECT_EQ(heard.items[0].object, QVariant(QString("engine")));
    EXPECT_EQ(heard.items[0].userInfo, nestedUserInfo());
    EXPECT_FALSE(heard.items[1].object.isValid());
    EXPECT_TRUE(heard.items[1].userInfo.isEmpty());
}

TEST_F(DistributedNotificationCenterTest, ObserversChooseByNameAndObject)
{
    struct Observer
    {
        QString name;
        QString object;
        std::vector<QString> expected; // base names of the posts it hears
    };
    const std::vector<Observer> observers = {
        {"Reply", "", {"Reply/engine", "Reply/updater", "Reply/"}},
        {"Reply", "engine", {"Reply/engine"}},
        {"Reply 5", "", {"Reply 5/"}},
        {"", "updater", {"Reply/updater"}},
    };
    const std::vector<std::pair<QString, QString>> posts = {
        {"Reply", "engine"}, {"Reply", "updater"}, {"Reply", ""}, {"Reply 5", ""}, {"reply", "engine"}};

    std::vector<std::unique_ptr<Heard>> heard;
    for (const Observer &o : observers) {
        heard.push_back(std::make_unique<Heard>());
        ASSERT_NE(center->addObserver(o.name.isEmpty() ? QString() : name(o.name), heard.back()->recorder(),
                                      nullptr, o.object),
                  0u);
    }
    for (const auto &[base, object] : posts)
        ASSERT_TRUE(center->post(name(base), object));
    flush();

    for (size_t i = 0; i < observers.size(); ++i) {
        std::vector<QString> got;
        std::lock_guard lock(heard[i]->mutex);
        for (const Notification &n : heard[i]->items) {
            if (!n.name.endsWith(token) || n.name.startsWith("Marker"))
                continue; // other tests' traffic seen by the catch-all
            got.push_back(n.name.chopped(token.size() + 1) + '/' + n.object.toString());
        }
        EXPECT_EQ(got, observers[i].expected) << "observer " << i;
    }
}

TEST_F(DistributedNotificationCenterTest, DeliversOnTheRegisteringOrContextThread)
{
    const QString n = name("Threads");
    QThread worker;
    worker.start();
    auto *context = new QObject;
    context->moveToThread(&worker);

    std::atomic<QThread *> onContext{nullptr};
    std::atomic<QThread *> onMain{nullptr};
    std::atomic<QThread *> onLoopless{nullptr};
    center->addObserver(n, [&](const Notification &) { onContext = QThread::currentThread(); }, context);
    center->addObserver(n, [&](const Notification &) { onMain = QThread::currentThread(); });
    std::thread loopless([&] {
        // No event loop here: delivery falls back to the application thread.
        center->addObserver(n, [&](const Notification &) { onLoopless = QThread::currentThread(); });
    });
    loopless.join();
    ASSERT_TRUE(center->post(n));
    ASSERT_TRUE(spinUntil([&] { return onContext && onMain && onLoopless; }));
    EXPECT_EQ(onContext.load(), &worker);
    EXPECT_EQ(onMain.load(), QThread::currentThread());
    EXPECT_EQ(onLoopless.load(), QThread::currentThread());

    // Destroying the context drops its observer.
    onContext = nullptr;
    QMetaObject::invokeMethod(context, [context] { delete context; }, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(center->post(n));
    flush();
    EXPECT_EQ(onContext.load(), nullptr);
    worker.quit();
    worker.wait();
}

TEST_F(DistributedNotificationCenterTest, RemovedObserversAreNotCalledAgain)
{
    const QString n = name("Removal");
    int first = 0;
    int second = 0;
    int owned = 0;
    ObserverId secondId = 0;
    int ownerTag = 0;
    center->addObserver(n, [&](const Notification &) {
        ++first;
        center->removeObserver(secondId); // its delivery of this post is pending
    });
    secondId = center->addObserver(n, [&](const Notification &) { ++second; });
    center->addObserver(n, [&](const Notification &) { ++owned; }, nullptr, {}, &ownerTag);
    center->addObserver(name("Other"), [&](const Notification &) { ++owned; }, nullptr, {}, &ownerTag);

    ASSERT_TRUE(center->post(n));
    flush();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(owned, 1);

    center->removeObservers(&ownerTag);
    ASSERT_TRUE(center->post(n));
    ASSERT_TRUE(center->post(name("Other")));
    flush();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(owned, 1);

    // A centre that goes away takes its observers with it.
    int gone = 0;
    {
        DistributedNotificationCenter shortLived;
        shortLived.addObserver(n, [&](const Notification &) { ++gone; });
    }
    ASSERT_TRUE(center->post(n));
    flush();
    EXPECT_EQ(gone, 0);
}

TEST_F(DistributedNotificationCenterTest, RefusesPostsItCannotCarry)
{
    struct Case
    {
        const char *label;
        QString name;
        QString object;
        QVariantMap userInfo;
    };
    const std::vector<Case> cases = {
        {"EmptyName", "", "", {}},
        {"NulInName", QString("a") + QChar(0) + "b", "", {}},
        {"NulInObject", "ok", QString("a") + QChar(0), {}},
        {"NoPropertyListForm", "ok", "", {{"Point", QVariant::fromValue(QPoint(1, 2))}}},
        {"Oversized", "ok", "",
         {{"Blob", QByteArray(DistributedNotificationCenter::kMaxUserInfoBytes + 1, 'x')}}},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(center->post(c.name, c.object, c.userInfo)) << c.label;
    EXPECT_EQ(center->addObserver(name("x"), nullptr), 0u);
}

TEST_F(DistributedNotificationCenterTest, DropsMalformedSignals)
{
    const QString n = name("Malformed");
    Heard heard;
    center->addObserver(n, heard.recorder());

    auto raw = [&](const QList<QVariant> &args) {
        QDBusMessage m = QDBusMessage::createSignal(DistributedNotificationCenter::kDBusPath,
                                                    DistributedNotificationCenter::kDBusInterface,
                                                    DistributedNotificationCenter::kDBusSignal);
        m.setArguments(args);
        ASSERT_TRUE(QDBusConnection::sessionBus().send(m));
    };
    raw({n, QString()});                                              // too few arguments
    raw({n, QString(), QString("not bytes")});                        // wrong type
    raw({n, QString(), QByteArray("not a property list")});           // unreadable
    raw({n, QString(), qv::PropertyList::toBinary(QVariantList{1})}); // not a dictionary
    raw({n, QString(), QByteArray(DistributedNotificationCenter::kMaxUserInfoBytes + 1, '\0')});
    raw({n, QString("good"), qv::PropertyList::toBinary(QVariantMap{{"k", qint64(1)}})});
    flush();

    std::lock_guard lock(heard.mutex);
    ASSERT_EQ(heard.items.size(), 1u);
    EXPECT_EQ(heard.items[0].object.toString(), "good");
    EXPECT_EQ(heard.items[0].userInfo, (QVariantMap{{"k", qint64(1)}}));
}

class DistributedNotificationPeerTest : public DistributedNotificationCenterTest
{
protected:
    static QString peer() { return QStringLiteral(QV_PEER_DIR "/NotificationPeer"); }
    static QString b64(const QString &s) { return QString::fromLatin1(s.toUtf8().toBase64()); }
};

TEST_F(DistributedNotificationPeerTest, ReachesAnotherProcess)
{
    const QString device = name("Device Attached 1234");
    QProcess listener;
    listener.start(peer(), {"listen", b64(device)});
    ASSERT_TRUE(listener.waitForStarted(10000)) << listener.errorString().toStdString();
    while (!listener.canReadLine())
        ASSERT_TRUE(listener.waitForReadyRead(10000)) << listener.readAllStandardError().toStdString();
    ASSERT_EQ(listener.readLine().trimmed(), "ready");

    ASSERT_TRUE(center->post(name("Device Attached 12345"), "engine")); // not observed there
    ASSERT_TRUE(center->post(device, "engine", nestedUserInfo()));
    ASSERT_TRUE(listener.waitForFinished(20000));
    EXPECT_EQ(listener.exitCode(), 0) << listener.readAllStandardError().toStdString();

    const QList<QByteArray> fields = listener.readLine().trimmed().split(' ');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], "notification");
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(fields[1])), device);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(fields[2])), "engine");
    EXPECT_EQ(qv::PropertyList::decodeMap(QByteArray::fromBase64(fields[3])), nestedUserInfo());
}

TEST_F(DistributedNotificationPeerTest, ArrivesFromAnotherProcess)
{
    const QString removed = name("Device Removed 77");
    Heard heard;
    center->addObserver(removed, heard.recorder());

    QProcess poster;
    poster.start(peer(), {"post", b64(removed), b64(""),
                          QString::fromLatin1(qv::PropertyList::toBinary(nestedUserInfo()).toBase64())});
    ASSERT_TRUE(poster.waitForStarted(10000)) << poster.errorString().toStdString();
    ASSERT_TRUE(spinUntil([&] { return heard.count(removed) == 1 && poster.state() == QProcess::NotRunning; },
                          20000));
    EXPECT_EQ(poster.exitCode(), 0) << poster.readAllStandardError().toStdString();

    std::lock_guard lock(heard.mutex);
    EXPECT_FALSE(heard.items[0].object.isValid());
    EXPECT_EQ(heard.items[0].userInfo, nestedUserInfo());
}

TEST(DistributedNotificationCenterDefault, IsOneObject)
{
    EXPECT_EQ(&DistributedNotificationCenter::defaultCenter(), &DistributedNotificationCenter::defaultCenter());
}

} // namespace

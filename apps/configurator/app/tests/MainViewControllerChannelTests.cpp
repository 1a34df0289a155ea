// The updater's messages: the sign-in handshake, connectivity, the sender
// check, and the configurator's messages reaching the updater alone.

#include "apps/configurator/app/tests/ShellTestFixture.h"

#include "apps/configurator/app/QvUpdaterDirectPoster.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace std::chrono_literals;

namespace {

TEST_F(ShellTest, NobodySignedInAsksForTheSignInWindowAndEnds)
{
    const QVariantMap answers[] = {signIn(false), QVariantMap {}, QVariantMap {{"PELLUX_UI_OPERATION", 0}}};
    for (const QVariantMap &answer : answers) {
        SCOPED_TRACE(answer.size());
        poster = std::make_shared<QvRecordingUpdaterPoster>();
        make();
        controller->awakeFromNib();
        const int before = terminated;
        controller->rcvOperationFromUpdaterNotification(answer, {});
        EXPECT_EQ(terminated, before + 1);
        EXPECT_EQ(postedOperations(), (QList<int> {3, 5, 12, 0}));
        EXPECT_FALSE(nib.window->isVisible());
        EXPECT_FALSE(controller->hasUser());
        controller.reset();
    }
}

TEST_F(ShellTest, ARepeatedConfirmationIsIgnoredButAnAnswerWithoutTheKeyEnds)
{
    make();
    controller->awakeFromNib();
    controller->rcvOperationFromUpdaterNotification(signIn(true), {});
    controller->rcvOperationFromUpdaterNotification(signIn(true, "other"), {});
    controller->rcvOperationFromUpdaterNotification(signIn(false), {});
    EXPECT_EQ(postedOperations(), (QList<int> {3, 5, 12, 6}));
    EXPECT_EQ(controller->userLoginName(), QStringLiteral("player"));
    EXPECT_EQ(terminated, 0);
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 0}}, {});
    EXPECT_EQ(terminated, 1);
}

TEST_F(ShellTest, ConnectivityReportsSetTheOnlineStateAndTellThePlugIns)
{
    struct Case
    {
        QVariant status;
        bool startOnline;
        bool online;
    };
    const Case cases[] = {{0, false, true}, {1, true, false}, {2, false, true}, {7, false, false}, {7, true, true}};
    make();
    controller->awakeFromNib();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toInt());
        // Set the starting state through a report.
        controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", c.startOnline ? 0 : 1}}, {});
        QList<QVariantMap> told;
        const auto id = qv::NotificationCenter::defaultCenter().addObserver(
            "UserOfflineNotification", [&](const qv::Notification &n) { told.append(n.userInfo); });
        controller->rcvOperationFromUpdaterNotification(
            {{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", c.status}, {"lastSyncTimestamp", 1700000000.5}}, {});
        qv::NotificationCenter::defaultCenter().removeObserver(id);
        EXPECT_EQ(controller->networkStatusIsOnline(), c.online);
        EXPECT_EQ(told, (QList<QVariantMap> {{{"isOffline", !c.online}}}));
        EXPECT_DOUBLE_EQ(controller->offlineTimeStamp(), 1700000000.5);
        // Without the image set a known status still shows its flat mark.
        EXPECT_EQ(!nib.userConnectivityStatusIcon->pixmap().isNull(), c.status.toInt() <= 2);
    }
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 2}, {"shouldGoOffline", true}}, {});
    EXPECT_DOUBLE_EQ(controller->offlineTimeStamp(), 0);
    EXPECT_TRUE(controller->offlineModeFlag());
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 2}}, {});
    EXPECT_TRUE(controller->offlineModeFlag());
    settle();
}

TEST_F(ShellTest, TheUpdatersConnectedDevicesAreStored)
{
    make();
    controller->awakeFromNib();
    controller->rcvOperationFromUpdaterNotification(
        {{"PELLUX_UI_OPERATION", 5}, {"PELLUX_LIST_OF_CONNECTED_DEVICES", QVariantList {6000, 4000}}}, {});
    EXPECT_EQ(controller->updaterConnectedDevices(), (QVariantList {6000, 4000}));
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 16}}, {});
    EXPECT_EQ(terminated, 0);
}

// A stand-in updater on a connection of its own, under a bus name of the test.
class ChannelSenderTest : public ShellTest
{
protected:
    void SetUp() override
    {
        updaterBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in-updater"));
        if (!updaterBus.isConnected())
            GTEST_SKIP() << "no session bus";
        busName = QStringLiteral("com.quorvikhub.test.Updater%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(updaterBus.registerService(busName));
        identity = std::make_shared<QvUpdaterIdentity>(QDBusConnection::sessionBus(), busName);
    }
    void TearDown() override
    {
        identity.reset();
        updaterBus.unregisterService(busName);
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in-updater"));
    }

    QDBusConnection updaterBus {QString()};
    QString busName;
    std::shared_ptr<QvUpdaterIdentity> identity;
};

TEST_F(ChannelSenderTest, OnlyTheOwnerOfTheUpdatersNameIsHeard)
{
    ASSERT_EQ(identity->owner(), updaterBus.baseService());
    MainViewController::Services services;
    services.updater = identity;
    make(std::move(services));
    controller->awakeFromNib();

    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 0}}, QStringLiteral(":1.99999"));
    controller->rcvOperationFromUpdaterNotification(signIn(true), QString());
    EXPECT_EQ(terminated, 0);
    EXPECT_FALSE(controller->hasUser());

    controller->rcvOperationFromUpdaterNotification(signIn(true), updaterBus.baseService());
    EXPECT_TRUE(controller->hasUser());

    // The name changes hands: the old owner is no longer heard.
    updaterBus.unregisterService(busName);
    waitFor([&] { return identity->owner().isEmpty(); }, 2000);
    EXPECT_TRUE(identity->owner().isEmpty());
    controller->rcvOperationFromUpdaterNotification({{"PELLUX_UI_OPERATION", 0}}, updaterBus.baseService());
    EXPECT_EQ(terminated, 0);
}

// Records the channel's signals that reach one connection.
class SignalSink : public QObject
{
    Q_OBJECT

public:
    QList<QVariantMap> received;

public Q_SLOTS:
    void posted(const QString &name, const QString &, const QByteArray &userInfo)
    {
        if (name == QLatin1String("PELLUX_LISTEN_MESSAGES_FROMUI"))
            received.append(qv::PropertyList::decodeMap(userInfo));
    }
};

TEST_F(ChannelSenderTest, TheConfiguratorsMessagesReachTheUpdaterAlone)
{
    QDBusConnection bystanderBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bystander"));
    ASSERT_TRUE(bystanderBus.isConnected());
    SignalSink atUpdater, atBystander;
    const QString path = QLatin1String(qv::DistributedNotificationCenter::kDBusPath);
    const QString interface = QLatin1String(qv::DistributedNotificationCenter::kDBusInterface);
    const QString member = QLatin1String(qv::DistributedNotificationCenter::kDBusSignal);
    ASSERT_TRUE(updaterBus.connect(QString(), path, interface, member, &atUpdater,
                                   SLOT(posted(QString, QString, QByteArray))));
    ASSERT_TRUE(bystanderBus.connect(QString(), path, interface, member, &atBystander,
                                     SLOT(posted(QString, QString, QByteArray))));

    QvUpdaterDirectPoster direct(identity);
    ASSERT_TRUE(direct.post({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_OLD_PASSWORD", "secret"}}));
    waitFor([&] { return !atUpdater.received.isEmpty(); }, 3000);
    spin(100);
    EXPECT_EQ(atUpdater.received.size(), 1);
    EXPECT_TRUE(atBystander.received.isEmpty());

    // Without an updater nothing is sent.
    updaterBus.unregisterService(busName);
    waitFor([&] { return identity->owner().isEmpty(); }, 2000);
    EXPECT_FALSE(direct.post({{"PELLUX_UI_OPERATION", 3}}));
    QDBusConnection::disconnectFromBus(QStringLiteral("bystander"));
}

} // namespace

#include "MainViewControllerChannelTests.moc"

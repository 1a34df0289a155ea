// The battery monitor on the manager-sim's clock, the spectrum-cycling
// fallback of each platform and the login state.
#include "engine/manager/tests/ManagerEventsTestSupport.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "Common/QvVendorID.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QElapsedTimer>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace QvManagerBatteryTests {
namespace {

using namespace events_test;

QVariantMap monitoredKeyboard()
{
    return withDeviceSetting(keyboard(), QStringLiteral("MonitorBattery"), true);
}

int batteryPolls(EventsSim &s)
{
    int polls = 0;
    for (const QString &command : s.sim.commands().commands())
        polls += command.startsWith(QLatin1String("2500 07 0780 ")) ? 1 : 0;
    return polls;
}

void postReply(quint16 pid, quint16 platform, quint8 commandClass, quint16 command, const QByteArray &bytes)
{
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(commandClass);
    record.setCommand(command);
    record.setParameters(bytes);
    CommandReplyNotification reply;
    reply.name = QLatin1String(QvProductDeviceManager::kCommandReply);
    reply.reply = record;
    reply.pid = pid;
    reply.post();
}

template <typename Done>
bool waitFor(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST(QvManagerBatteryTests, LowAndCriticalMessagesOnTheTestClock)
{
    EventsSim s(monitoredKeyboard());
    ASSERT_TRUE(s.start());
    QvProductDeviceManager &manager = *s.manager;
    ASSERT_TRUE(manager.shouldMonitorBattery());
    EXPECT_EQ(manager.batteryMonitorDict(),
              (QVariantMap {{"BatteryLowTimerInterval", 1800.0}, {"BatteryCriticalTimerInterval", 120.0},
                            {"BatteryLowLimit", 20.0}, {"BatteryCriticalLimit", 10.0}}));
    const QString low = QStringLiteral("1 Sim Keyboard");
    const QString critical = QStringLiteral("2 Sim Keyboard");
    struct Step
    {
        const char *name;
        std::chrono::seconds wait; // in steps of 120 s when longer
        std::optional<qint64> level;
        QStringList messages;
        std::chrono::seconds period;
        int polls; // during the wait and the check
    };
    const QList<Step> steps {
        {"20 is low", 0s, 20, {low}, 1800s, 0},
        {"21 is not", 0s, 21, {}, 1800s, 0},
        {"low again within the low interval", 1000s, 20, {}, 1800s, 0},
        {"low again once the interval has passed", 800s, 20, {low}, 1800s, 1},
        {"10 is critical and polls at once", 0s, 10, {critical}, 120s, 1},
        {"no poll before 120 s", 119s, std::nullopt, {}, 120s, 0},
        {"a poll at 120 s", 1s, std::nullopt, {}, 120s, 1},
        {"and the next one", 120s, std::nullopt, {}, 120s, 1},
        {"6 is not half of 10", 0s, 6, {}, 120s, 0},
        {"5 is", 0s, 5, {critical}, 120s, 0},
        {"2 is at most half of 5", 0s, 2, {critical}, 120s, 0},
        {"15 goes back to the low poll without a message so soon", 0s, 15, {}, 1800s, 1},
        {"critical again", 0s, 10, {critical}, 120s, 1},
        {"15 long after the last message is low", 1800s, 15, {low}, 1800s, 16},
    };
    for (const Step &step : steps) {
        s.clear();
        // The poll is not made up for missed periods: the clock moves as it would.
        for (auto left = step.wait; left > 0s; left -= std::min<std::chrono::seconds>(left, 120s))
            s.advance(std::min<std::chrono::seconds>(left, 120s));
        if (step.level)
            manager.processNotificationForBatteryLevel(*step.level);
        s.settle();
        EXPECT_EQ(s.manager->messages, step.messages) << step.name;
        EXPECT_EQ(manager.batteryTimerPeriod(), std::optional<qv::Clock::Duration>(step.period)) << step.name;
        EXPECT_EQ(batteryPolls(s), step.polls) << step.name;
    }

    // Link down stops the poll and starts over at the low interval; link up polls again.
    manager.processNotificationForBatteryLevel(5);
    s.sim.detach();
    EXPECT_FALSE(manager.batteryTimerPeriod().has_value());
    EXPECT_EQ(manager.lastBatteryTimerInterval(), 1800.0);
    EXPECT_EQ(manager.lastBatteryCriticalLevel(), 10.0);
    s.clear();
    s.sim.attach();
    s.settle();
    EXPECT_EQ(manager.batteryTimerPeriod(), std::optional<qv::Clock::Duration>(1800s));
    EXPECT_EQ(batteryPolls(s), 1);

    // A product that does not watch its battery ignores levels.
    EventsSim plain(keyboard());
    ASSERT_TRUE(plain.start());
    plain.manager->processNotificationForBatteryLevel(5);
    EXPECT_TRUE(plain.manager->messages.isEmpty());
    EXPECT_FALSE(plain.manager->batteryTimerPeriod().has_value());
}

TEST(QvManagerBatteryTests, HeadsetBatteryAnswersReachTheMonitorAndThePresenter)
{
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    if (!center.isConnected())
        GTEST_SKIP() << "no session bus";
    EventsSim s(monitoredKeyboard());
    ASSERT_TRUE(s.start());
    // Test processes share the bus: the product text names this process, and
    // only its own messages are counted.
    const QString product = QStringLiteral("Sim Keyboard (%1)").arg(QCoreApplication::applicationPid());
    s.manager->setDeviceInfo({{"Production identification", product}});
    s.manager->setDeviceInfo({}); // changes nothing
    QList<QVariantMap> shown;
    const qv::ObserverId observer = center.addObserver(
        QLatin1String(QvDevice::kVelmoraNotification), [&shown, &product](const qv::Notification &n) {
            if (n.userInfo.value("QvVelmoraNotificationText").toString().contains(product))
                shown.append(n.userInfo);
        });

    // 20 % is pushed and low; 0 % is not pushed but critical.
    postReply(s.manager->productID(), 0xC300, 7, 0x0780, QByteArray::fromHex("0014"));
    postReply(s.manager->productID(), 0xC300, 7, 0x0780, QByteArray::fromHex("0000"));
    s.settle();
    EXPECT_EQ(EventsSim::ids(s.pushes()), QList<qint32> {15});
    EXPECT_EQ(s.pushes().value(0).payload.value("BatteryPercentLevel").toInt(), 20);
    EXPECT_EQ(s.manager->messages, (QStringList {"1 " + product, "2 " + product}));
    EXPECT_TRUE(waitFor([&shown] { return shown.size() >= 2; }));
    center.removeObserver(observer);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0), (QVariantMap {{"QvVelmoraNotificationTitle", "Low Battery"},
                                        {"QvVelmoraNotificationText", "Please charge your " + product}}));
    EXPECT_EQ(shown.at(1).value("QvVelmoraNotificationTitle").toString(), "Critical Battery");
}

TEST(QvManagerLightingFallbackTests, SpectrumCyclingFollowsThePlatform)
{
    const QString key = QStringLiteral("lastbasiceffectstoredSim Keyboard");
    const QVariantMap previous {{"Lighting", QVariantList {QVariantMap {{"LEDID", 1}, {"Effect", 0}}}}};
    const QVariantMap switched {{"Lighting", QVariantList {QVariantMap {{"LEDID", 1}, {"Effect", 4}}}}};
    const QVariantMap effectList {{"1", QVariantMap {{"Static", QVariantMap {{"Speed", 1}}}}}};
    const auto zone = [](int led, const QVariant &enabled) {
        return QVariant(QVariantMap {{"LEDID", led}, {"Enabled", enabled}});
    };
    const auto withEffect = [](QVariant zone, int effect) {
        QVariantMap map = zone.toMap();
        map.insert("Effect", effect);
        return QVariant(map);
    };
    struct Row
    {
        const char *name;
        int platform;
        QVariantMap updated; // the plug-in's current profile
        QVariantMap activeProfile;
        QVariantMap stored;
    };
    const QList<Row> rows {
        {"0x4051 with zone 1 off keeps the lighting", 0x4051, {{"Lighting", QVariantList {zone(1, 0)}}}, {}, previous},
        {"0x4051 with zone 1 on switches", 0x4051, {{"Lighting", QVariantList {zone(1, 1), zone(2, 0)}}}, {}, switched},
        {"0x4051 without lighting switches", 0x4051, {}, {}, switched},
        {"0x4052 turns zones 1, 4 and 17 off or to spectrum cycling", 0x4052,
         {{"Lighting", QVariantList {zone(1, true), zone(4, 0), zone(17, 1), zone(2, 1)}}, {"LEDEffectList", effectList}},
         {},
         {{"Lighting", QVariantList {withEffect(zone(1, true), 4), withEffect(zone(4, 0), 5), withEffect(zone(17, 1), 4)}},
          {"LEDEffectList", effectList}}},
        {"0x4001 cycles the enabled logo of the active profile", 0x4001, {{"LEDEffectList", effectList}},
         {{"ProfileID", "p1"}, {"Lighting", QVariantList {zone(5, 1), zone(4, 1), zone(5, 0)}}},
         {{"Lighting", QVariantList {withEffect(zone(5, 1), 4)}}, {"LEDEffectList", effectList}}},
        {"other platforms keep their lighting", 0x2500, {}, {}, previous},
    };
    for (const Row &row : rows) {
        EventsSim s(withPlatform(keyboard(), row.platform), QStringLiteral("SimKeyboard"));
        ASSERT_TRUE(s.pluginInstalled) << row.name;
        ASSERT_TRUE(s.start()) << row.name;
        qv::UserDefaults defaults{QLatin1String(QvVendorID::kDefaultsDomain)};
        ASSERT_TRUE(defaults.setValue(key, previous)) << row.name;
        s.sim.device()->setCurrentProfile(row.updated);
        s.sim.facade()->setActiveProfile(row.activeProfile);
        s.manager->setLightingToSpectrumCycling();
        EXPECT_EQ(defaults.dictionaryValue(key), row.stored) << row.name;
    }
}

TEST(QvManagerLoginTests, LoginStateComesFromTheStatusFileAndTheLoginNotification)
{
    EventsSim s(keyboard());
    ASSERT_TRUE(s.start());
    QvProductDeviceManager &manager = *s.manager;
    const QString path = QvProductDeviceManager::userStatusFilePath();
    ASSERT_TRUE(path.startsWith(qv::Paths::sharedSupport() + QLatin1Char('/')));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    struct FileRow
    {
        const char *name;
        QVariant status; // invalid: no file; a byte array: written as is
        bool loggedIn;
    };
    const QList<FileRow> files {
        {"no file", {}, false},
        {"logged in", QVariantMap {{"IsUserLoggedIn", true}}, true},
        {"logged out", QVariantMap {{"IsUserLoggedIn", false}}, false},
        {"a text is not a flag", QVariantMap {{"IsUserLoggedIn", "YES"}}, false},
        {"unreadable", QByteArray("not a property list"), false},
    };
    for (const FileRow &row : files) {
        QFile::remove(path);
        if (row.status.typeId() == QMetaType::QByteArray) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.status.toByteArray());
        } else if (row.status.isValid()) {
            ASSERT_TRUE(qv::PropertyList::writeFile(path, row.status, qv::PlistFormat::Xml)) << row.name;
        }
        EXPECT_EQ(manager.isCurrentUserLoggedIn(), row.loggedIn) << row.name;
    }

    // The updater's login notification asks the device for its mode.
    struct NotificationRow
    {
        const char *name;
        QVariantMap userInfo;
        QStringList commands;
    };
    const QList<NotificationRow> notifications {
        {"logged in", {{"IsUserLoggedIn", true}}, {"2500 00 0084 0a CommandReply 00"}},
        {"not logged in", {{"IsUserLoggedIn", false}}, {}},
        {"nothing said", {}, {}},
    };
    for (const NotificationRow &row : notifications) {
        s.clear();
        qv::Notification notification;
        notification.name = QLatin1String(QvProductDeviceManager::kUserLoggedInNotification);
        notification.userInfo = row.userInfo;
        manager.isUserLoggedInNotificationReceived(notification);
        s.sim.drain();
        EXPECT_EQ(s.sim.commands().commands(), row.commands) << row.name;
    }
    // (Not posted on the bus here: every manager of the parallel test
    // processes would answer it.)

    // A device back in its own mode while a user is logged in gets the
    // software mode and the active profile again.
    s.sim.facade()->setProductInfo({{"DeviceSettings", QVariantMap {{"ActiveProfile", "p1"}}},
                                    {"Profiles", QVariantList {QVariantMap {{"ProfileID", "p1"}, {"GameMode", true}}}}});
    manager.setUserlogsout(false);
    ASSERT_TRUE(qv::PropertyList::writeFile(path, QVariantMap {{"IsUserLoggedIn", true}}, qv::PlistFormat::Xml));
    s.clear();
    postReply(manager.productID(), 0x2500, 0, 0x0084, QByteArray::fromHex("00"));
    s.settle();
    EXPECT_EQ(s.sim.commands().resets(), 1);
    EXPECT_TRUE(s.sim.commands().commands().contains("2500 00 0004 0a CommandReply 0300"));
}

} // namespace
} // namespace QvManagerBatteryTests

// Whole-dictionary settings of the two oldest platforms, the auto-sync of
// shared basic effects across products, the basic lighting switches, and the
// display-off lighting.
#include "engine/manager/QvAutoSyncTimer.h"
#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvDisplayLighting.h"
#include "engine/manager/QvSettingArguments.h"
#include "platform/foundation/Clock.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace QvLightingSyncTests {
namespace {

using namespace std::chrono_literals;

QVariantMap defaultsWith(const QVariantMap &deviceSettings)
{
    const QVariantMap profile {{QStringLiteral("Lighting"), QVariantList()},
                               {QStringLiteral("LEDEffectList"), QVariantMap()}};
    return {{QStringLiteral("Profiles"), QVariantList {profile}}, {QStringLiteral("DeviceSettings"), deviceSettings}};
}

// One product: a recording device, a hex log of queued commands and the
// direct commands of its LED controller.
struct Product
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvFakeProfileMacroFacade facade;
    QvDeviceSettingsController controller;
    mutable std::mutex lock;
    QStringList direct;

    Product(quint16 pid, quint16 platform, const QString &type = QStringLiteral("Keyboard"),
            const QVariantMap &deviceSettings = {})
        : controller(pid, &facade, defaultsWith(deviceSettings), log)
    {
        device._productID = pid;
        device._attached = true;
        device._deviceType = type;
        device._commandDirections = {{QStringLiteral("Platform Used"), platform},
                                     {QStringLiteral("Command Direction"), QVariantMap()}};
        led().setDirectCommand([this](QvDeviceInterface *, quint16 p, quint8 cls, quint16 command,
                                      const QByteArray &parameters) {
            std::lock_guard guard(lock);
            direct.append(QStringLiteral("%1 %2 %3 %4")
                              .arg(p, 4, 16, QLatin1Char('0'))
                              .arg(cls, 2, 16, QLatin1Char('0'))
                              .arg(command, 4, 16, QLatin1Char('0'))
                              .arg(QString::fromLatin1(parameters.toHex())));
        });
    }
    QvDeviceLED &led() { return *dynamic_cast<QvDeviceLED *>(controller.controller(QvDeviceSettingsController::LED)); }
    QStringList takeDirect()
    {
        std::lock_guard guard(lock);
        return std::exchange(direct, {});
    }
    QStringList takeQueued()
    {
        const QStringList commands = log->commands();
        log->clear();
        return commands;
    }
};

QVariantMap led(qint64 id, qint64 effect, const QVariantMap &extra = {})
{
    QVariantMap item {{QStringLiteral("LEDID"), id}, {QStringLiteral("Effect"), effect}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

QVariantMap lighting(const QVariantList &leds)
{
    return {{QStringLiteral("Lighting"), leds},
            {QStringLiteral("LEDEffectList"), QVariantMap {{QStringLiteral("5"), QVariantMap()}}}};
}

TEST(QvLegacyPlatformTests, Platform1000BuildsItsFixedCommands)
{
    struct Case
    {
        const char *name;
        QVariantMap settings;
        QStringList expected;
    };
    // Each case starts from a fresh controller (polling code 3, LED status 0).
    const Case cases[] = {
        {"rate and LEDs",
         {{"PollingRate", 500}, {"LogoLED", true}, {"ScrollLED", false}},
         {"1000 03 0300 0a CommandReplyDummy 01010102"}},
        {"unknown rate keeps the code", {{"PollingRate", 250}}, {"1000 03 0300 0a CommandReplyDummy 00010103"}},
        {"scroll only", {{"ScrollLED", true}}, {"1000 03 0300 0a CommandReplyDummy 02010103"}},
        {"lighting bits",
         {{"Lighting", QVariantList {QVariantMap {{"LEDID", 5}, {"Enabled", true}},
                                     QVariantMap {{"LEDID", 30}, {"Enabled", false}}}}},
         {"1000 03 0300 0a CommandReplyDummy 02ffffff"}},
        {"game mode", {{"GameMode", 1}}, {"1000 00 0008 0a CommandReplyDummy 01"}},
        {"zero DPI sends nothing", {{"DPIX", 0}, {"DPIY", 0}}, {}},
    };
    for (const Case &c : cases) {
        Product product(0x0B01, 0x1000, QStringLiteral("Mouse"));
        EXPECT_EQ(product.controller.setDeviceSettings(c.settings, 1, &product.device), 0) << c.name;
        EXPECT_EQ(product.takeQueued(), c.expected) << c.name;
    }
}

TEST(QvLegacyPlatformTests, Platform1000KeepsTheLastRateAndStatus)
{
    Product product(0x0B01, 0x1000, QStringLiteral("Mouse"));
    (void)product.controller.setPlatform1000DeviceSettings({{"PollingRate", 1000}}, &product.device);
    (void)product.controller.setPlatform1000DeviceSettings({{"LogoLED", true}}, &product.device);
    EXPECT_EQ(product.takeQueued(), (QStringList {"1000 03 0300 0a CommandReplyDummy 00010101",
                                                  "1000 03 0300 0a CommandReplyDummy 01010101"}));
}

TEST(QvLegacyPlatformTests, WiredPlatform2000SendsTheStatusBlockAndTheDongleCommand)
{
    Product product(0x0B02, 0x2000, QStringLiteral("Mouse"));
    EXPECT_EQ(product.controller.setDeviceSettings({{"IsDeviceWired", true}, {"DongleLED", 1}}, 1, &product.device),
              0);
    const QStringList queued = product.takeQueued();
    ASSERT_EQ(queued.size(), 2);
    EXPECT_TRUE(queued.at(0).startsWith(QStringLiteral("2000 04 0006 0a CommandReplyDummy 0100")));
    EXPECT_EQ(queued.at(1), QStringLiteral("2000 04 0106 0a CommandReplyDummy 01"));
    // Wireless without DPI keys: nothing.
    (void)product.controller.setPlatform2000DeviceSettings({{"DongleLED", 1}}, &product.device);
    EXPECT_TRUE(product.takeQueued().isEmpty());
}

TEST(QvAutoSyncTests, SharedBreathingIsResentOncePerTickOnEveryProduct)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    const QVariantMap support {{QStringLiteral("LedEffectAutoSyncSupport"), true}};
    Product first(0x0C01, 0x2500, QStringLiteral("Keyboard"), support);
    Product second(0x0C02, 0x2500, QStringLiteral("Keyboard"), support);
    QvAutoSyncTimer &timer = QvAutoSyncTimer::shared();
    timer.createTimerAndFire(int(QvAutoSyncTimer::kAutoSyncInterval), QStringLiteral("test"));
    timer.waitUntilIdle();

    const auto settle = [&] {
        first.controller.waitForPendingAutoSync();
        second.controller.waitForPendingAutoSync();
        timer.waitUntilIdle();
    };
    first.controller.setLightingEffects(lighting({led(5, 2)}), &first.device, 1);
    second.controller.setLightingEffects(lighting({led(5, 2), led(4, 0)}), &second.device, 1);
    settle();
    EXPECT_EQ(QvAutoSyncTimer::sharedEffects(), QVariantList {2});
    first.takeDirect();
    second.takeDirect();

    for (int tick = 0; tick < 2; ++tick) {
        clock.advance(376s);
        timer.waitUntilIdle();
        EXPECT_TRUE(first.takeDirect().isEmpty());
        clock.advance(1s);
        timer.waitUntilIdle();
        EXPECT_EQ(first.takeDirect(), QStringList {"2500 03 0302 010502"}) << tick;
        EXPECT_EQ(second.takeDirect(), QStringList {"2500 03 0302 010502"}) << tick;
    }

    // A product that leaves breathing is no longer counted.
    second.controller.setLightingEffects(lighting({led(5, 0)}), &second.device, 1);
    settle();
    EXPECT_FALSE(QvDeviceSettingsController::autoSyncEffectsOfProduct(0x0C02).has_value());
    clock.advance(377s);
    timer.waitUntilIdle();
    EXPECT_TRUE(first.takeDirect().isEmpty());
    EXPECT_TRUE(second.takeDirect().isEmpty());
}

TEST(QvAutoSyncTests, ReplacingTheTimerLeavesOneRunning)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    QvAutoSyncTimer &timer = QvAutoSyncTimer::shared();
    timer.createTimerAndFire(377, QStringLiteral("test"));
    timer.createTimerAndFire(377, QStringLiteral("test"));
    timer.waitUntilIdle();
    const int start = timer.firedCount();
    clock.advance(377s);
    timer.waitUntilIdle();
    EXPECT_EQ(timer.firedCount() - start, 1);
}

TEST(QvBasicLightingTests, SwitchesRestoreAndRewriteTheLastBasicLighting)
{
    Product product(0x0C11, 0x2500);
    product.controller.setProductName(QStringLiteral("Board"));
    const QVariantMap given = lighting({led(4, 0), led(5, 2, {{QStringLiteral("Brightness"), 80}})});
    product.controller.updateLastBasicRGBSettingBeforeLogout(given, &product.device);
    product.controller.switchToBasicForDevice(&product.device, 1);
    const QVariantList restored = product.controller.lastBasicRGBSetting().value(QStringLiteral("Lighting")).toList();
    ASSERT_EQ(restored.size(), 2);
    EXPECT_EQ(restored.at(0).toMap(), led(5, 2)); // logo first, its brightness dropped
    EXPECT_EQ(restored.at(1).toMap(), led(4, 0));

    product.controller.switchToSpectrumCyclingForDevice(&product.device, 1);
    EXPECT_EQ(product.controller.lastBasicRGBSetting().value(QStringLiteral("Lighting")).toList(),
              QVariantList {led(5, 4)});

    // A fresh controller of the same product finds it in the user defaults.
    Product later(0x0C11, 0x2500);
    later.controller.setProductName(QStringLiteral("Board"));
    later.controller.switchToBasicForDevice(&later.device, 1);
    EXPECT_EQ(later.controller.lastBasicRGBSetting().value(QStringLiteral("Lighting")).toList(),
              QVariantList {led(5, 4)});
}

// A display registration the test drives.
struct FakeDisplay
{
    int installed = 0;
    int live = 0;
    QvDisplayPowerMonitor::Callback callback;

    struct Registration final : QvDisplayPowerMonitor
    {
        explicit Registration(FakeDisplay &display) : _display(display) { ++_display.live; }
        ~Registration() override
        {
            --_display.live;
            _display.callback = {};
        }
        FakeDisplay &_display;
    };

    QvDisplayPowerMonitor::Factory factory()
    {
        return [this](QvDisplayPowerMonitor::Callback cb) -> std::unique_ptr<QvDisplayPowerMonitor> {
            ++installed;
            callback = std::move(cb);
            return std::make_unique<Registration>(*this);
        };
    }
    void send(quint32 message) const
    {
        if (callback)
            callback(message);
    }
    void off() const { send(QvDisplayPowerMonitor::kIOMessageDeviceWillPowerOff); }
    void on() const { send(QvDisplayPowerMonitor::kIOMessageDeviceHasPoweredOn); }
};

TEST(QvDisplayLightingTests, LightingGoesDarkAtTheSecondPowerOffAndComesBackOnWake)
{
    struct Case
    {
        const char *type;
        quint16 platform;
        QStringList dark;
        QStringList wake;
    };
    const Case cases[] = {
        {"Mouse", 0x2500,
         {"2500 03 0300 0a CommandReplyDeviceLED 010100", "2500 03 0302 0a CommandReplyDeviceLED 010100",
          "2500 03 0300 0a CommandReplyDeviceLED 010400", "2500 03 0302 0a CommandReplyDeviceLED 010400",
          "2500 03 0300 0a CommandReplyDeviceLED 010500", "2500 03 0302 0a CommandReplyDeviceLED 010500"},
         {"2500 03 0300 0a CommandReplyDeviceLED 010100", "2500 03 0302 0a CommandReplyDeviceLED 010100",
          "2500 03 0300 0a CommandReplyDeviceLED 010400", "2500 03 0302 0a CommandReplyDeviceLED 010400",
          "2500 03 0300 0a CommandReplyDeviceLED 010500", "2500 03 0302 0a CommandReplyDeviceLED 010500"}},
        {"Mouse", 0x3000, {"3000 03 0300 0a CommandReplyDeviceLED 010100"},
         {"3000 03 0300 0a CommandReplyDeviceLED 010100"}},
        {"Headset", 0x4000,
         {"4000 0f 0f02", "4000 0f 0f02", "4000 0f 0f02"}, {}},
    };
    for (const Case &c : cases) {
        Product product(0x0D01, c.platform, QLatin1String(c.type));
        FakeDisplay display;
        product.led().setDisplayPowerFactory(display.factory());
        const QVariant device = QvSettingArguments::deviceValue(&product.device);
        // Applied three times: one registration.
        for (int i = 0; i < 3; ++i)
            product.led().performOperation(QStringLiteral("TurnOffLEDWithDisplay:"), QVariantList {1, device});
        EXPECT_EQ(display.installed, 1) << c.type;

        display.off();
        EXPECT_TRUE(product.takeQueued().isEmpty()) << c.type << " dims only";
        display.off();
        QStringList dark = product.takeQueued();
        for (QString &line : dark) {
            if (c.platform == 0x4000)
                line = line.left(12);
        }
        EXPECT_EQ(dark, c.dark) << c.type;
        display.off();
        EXPECT_TRUE(product.takeQueued().isEmpty()) << c.type << " third message";
        display.on();
        if (c.platform != 0x4000) {
            EXPECT_EQ(product.takeQueued(), c.wake) << c.type;
        }
        product.takeQueued();
        EXPECT_EQ(product.led().displayLighting().displayState(), 0);

        // A dim and a wake send nothing.
        display.off();
        display.on();
        EXPECT_TRUE(product.takeQueued().isEmpty()) << c.type;

        // Turning the setting off ends the registration.
        product.led().performOperation(QStringLiteral("TurnOffLEDWithDisplay:"), QVariantList {0, device});
        EXPECT_EQ(display.live, 0) << c.type;
        EXPECT_FALSE(product.led().displayLighting().isInstalled());
    }
}

} // namespace
} // namespace QvLightingSyncTests

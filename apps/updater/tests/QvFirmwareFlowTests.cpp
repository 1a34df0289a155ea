// The firmware update flow on the main controller with the real device
// detector over the simulated HID and USB backends, the real file manager
// and bootloader flasher, and the simulated bootloader: the forced flashing
// of a device found in its bootloader, its signals 20 in the firmware window,
// and the runs that must not start or must end as cancelled.
#include "apps/updater/Firmware/QvFWFileManager.h"
#include "apps/updater/MainClasses/QvHidDeviceConnect.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UpdateWindows/QvFirmwareUpdaterUIController.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "apps/updater/tests/FirmwareFixtures.h"
#include "apps/updater/tests/UpdaterControllerRig.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/hid/SimulatedHidBackend.h"
#include "testing/simdevices/QvSimulatedBootloader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

#include <thread>

namespace QvFirmwareFlowTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
namespace keys = qv::updater::updatesignal;

constexpr quint16 kVendor = 0x1D7E;
constexpr quint16 kProduct = 33;

class FirmwareFlow : public ::testing::Test
{
protected:
    FirmwareFlow()
        : rig(options())
    {
        qv::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(constants::kSignalsFromMainDelegate),
            [this](const qv::Notification &notification) {
                if (notification.userInfo.value(QLatin1String(constants::kCommandKey)).toInt() == 20)
                    firmwareSignals.append(notification.userInfo);
            },
            {}, this);
        rig.delegate->applicationDidFinishLaunching();
        controller().startDeviceDetection();
    }
    ~FirmwareFlow() override
    {
        controller().waitForFlashing();
        UpdaterControllerRig::drainMainQueue();
        qv::NotificationCenter::defaultCenter().removeObservers(this);
        qunsetenv("QV_APP_SUPPORT_DIR");
    }

    UpdaterControllerRig::Options options()
    {
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(appSupport.path()));
        UpdaterControllerRig::Options made = UpdaterControllerRig::plain();
        made.adjust = [this](QvUpdaterMainController::Services &parts) {
            parts.makeDeviceConnect = [this](QvUpdaterMainController &) {
                return std::make_unique<QvHidDeviceConnect>(
                    QvHidDeviceConnect::Access {hid, nullptr, nullptr, kVendor, false, usb});
            };
            parts.makeFWFileManager = [](QvUpdaterMainController &controller) {
                return std::make_unique<QvFWFileManager>(&controller);
            };
            parts.makeFWUpdater = [](QvUpdaterMainController &controller) {
                return std::make_unique<QvUpdaterSheath>(&controller);
            };
        };
        return made;
    }

    QvUpdaterMainController &controller() { return *rig.core; }

    // The product's unpacked file and its list record without a device version.
    void unpacked(const QString &fileName, const QByteArray &text)
    {
        ASSERT_TRUE(QDir().mkpath(QvFWFileManager::codeFolder()));
        QFile file(QvFWFileManager::codeFolder() + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_TRUE(QvFWFileManager::writeList(
            {{QString::number(kProduct), QVariantMap {{QStringLiteral("ProductName"), QStringLiteral("Skarn")},
                                                      {QStringLiteral("Server version"), QStringLiteral("1.2.0")}}}}));
    }

    // The bootloader shows up and the detector takes it after its pause.
    void bootloaderFor(quint16 served)
    {
        bootloader = std::make_shared<QvSimulatedBootloader>(served);
        bootloader->attach(*usb, kVendor);
        clock.advance(QvHidDeviceConnect::kBootloaderPause);
        qv::MainQueueTimer::waitUntilIdle();
        UpdaterControllerRig::drainMainQueue();
    }

    // The bootloader's product query was answered and its firmware unpacked.
    void forcedDownloadDone()
    {
        controller().downloadFWForBootLoaderDevicesWithPID(kProduct);
        EXPECT_TRUE(controller()._forceFlashFW);
        EXPECT_TRUE(controller()._isUpdatingFW);
        const QVariantMap firmware {{QStringLiteral("DownloadURL"), QStringLiteral("https://127.0.0.1:9/f.zip")},
                                    {QStringLiteral("PackageVersion"), QStringLiteral("1.2.0")}};
        controller().getFWFileForDevice({{QStringLiteral("Skarn Firmware"), firmware}}, QStringLiteral("Quorvik Skarn"),
                                        kProduct);
        EXPECT_EQ(controller()._forceFlashProductID, kProduct);
        controller().runGetDeviceFW();
    }

    bool waitForTheEnd()
    {
        QDeadlineTimer deadline(20000);
        const auto ended = [this] {
            return !firmwareSignals.isEmpty() && firmwareSignals.last().value(QLatin1String(keys::kFirmwareFlag)).toBool();
        };
        while (!ended() && !deadline.hasExpired()) {
            controller().waitForFlashing();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return ended();
    }

    QTemporaryDir appSupport;
    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    std::shared_ptr<qv::hid::SimulatedHidBackend> hid = std::make_shared<qv::hid::SimulatedHidBackend>();
    std::shared_ptr<qv::usb::SimulatedUsbBackend> usb = std::make_shared<qv::usb::SimulatedUsbBackend>();
    std::shared_ptr<QvSimulatedBootloader> bootloader;
    UpdaterControllerRig rig;
    QList<QVariantMap> firmwareSignals;
};

TEST_F(FirmwareFlow, AForcedFlashingWritesTheImageAndTheWindowEndsAtPleaseWait)
{
    // Data from 0x0000 up to the page that starts at 0x1800, whose erase starts at 0x1960.
    QByteArray image = intelLine(0x0000, pattern(16)) + intelLine(0x0030, QByteArray::fromHex("02337A"));
    for (quint16 address = 0x1960; address < 0x1A10; address += 16)
        image += intelLine(address, pattern(16, address));
    image += intelLine(0, {}, 1);
    unpacked(QStringLiteral("33.hex"), image);
    bootloaderFor(kProduct);
    EXPECT_TRUE(bootloader->transfers().isEmpty()) << "nothing before the firmware is there";
    forcedDownloadDone();
    ASSERT_TRUE(waitForTheEnd());

    const QByteArray flash = bootloader->flash();
    EXPECT_EQ(flash.mid(0, 16), pattern(16));
    EXPECT_EQ(flash.mid(0x30, 3), QByteArray::fromHex("02337A"));
    for (quint16 address = 0x1960; address < 0x1A10; address += 16)
        EXPECT_EQ(flash.mid(address, 16), pattern(16, address));

    const auto erases = bootloader->transfers(0x82);
    ASSERT_EQ(erases.size(), 14); // 0x0000 to 0x1A00
    for (int page = 0; page < erases.size(); ++page) {
        const quint16 start = quint16(page * 512);
        EXPECT_EQ(erases.at(page).value, start == 0x1800 ? 0x1960 : start);
        EXPECT_EQ(erases.at(page).index, start + 511);
    }
    const auto chunks = bootloader->transfers(0x81);
    const auto atThirty = std::find_if(chunks.cbegin(), chunks.cend(), [](const auto &t) { return t.value == 0x30; });
    ASSERT_NE(atThirty, chunks.cend());
    EXPECT_EQ(atThirty->index, 0x0032);
    EXPECT_EQ(atThirty->length, 3);
    EXPECT_EQ(atThirty->data, QByteArray::fromHex("02337A"));
    const auto all = bootloader->transfers();
    EXPECT_EQ(all.at(all.size() - 3).request, 0x83);
    EXPECT_EQ(all.last().request, 0x84);

    double total = 0;
    QvFirmwareUpdaterUIController window;
    window.restoreWindow();
    window.showWindow();
    for (const QVariantMap &signal : firmwareSignals) {
        total += signal.value(QLatin1String(keys::kFirmwareValue)).toDouble();
        EXPECT_EQ(signal.value(QLatin1String(keys::kFirmwareProductName)).toString(), QStringLiteral("Quorvik Skarn"));
        EXPECT_FALSE(signal.contains(QLatin1String(keys::kFirmwareFailed)));
        QVariantMap shown = signal;
        shown.remove(QLatin1String(keys::kFirmwareFlag));
        window.updateProgressBarStatus(shown);
    }
    EXPECT_NEAR(total, 100, 1e-9);
    EXPECT_EQ(window.mPercentageUpdateLabel->text(), QLatin1String(QvFirmwareUpdaterUIController::kPleaseWait));
    if (const QByteArray folder = qgetenv("QV_GRAB_DIR"); !folder.isEmpty())
        window.window()->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/firmware-flow-please-wait.png"));
    EXPECT_FALSE(controller()._isUpdatingFW);
    EXPECT_FALSE(controller()._fwupdateCancelled);
}

TEST_F(FirmwareFlow, StoppingDeviceDetectionDuringAFlashLetsTheFlashEndFirst)
{
    QByteArray image = intelLine(0x0000, pattern(16)) + intelLine(0, {}, 1);
    unpacked(QStringLiteral("33.hex"), image);
    bootloaderFor(kProduct);
    bootloader->hold(0x81);
    forcedDownloadDone();
    ASSERT_TRUE(bootloader->waitUntilHeld(std::chrono::seconds(20)));
    // Going to sleep, say, while the flash is held at its first chunk.
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        bootloader->release();
    });
    controller().stopDeviceDetection();
    releaser.join();
    EXPECT_TRUE(bootloader->left()) << "the connection went while the flash used it";
    EXPECT_FALSE(controller().hasDeviceDetection());
    EXPECT_EQ(bootloader->flash().mid(0, 16), pattern(16));
}

TEST_F(FirmwareFlow, AFileWithABadChecksumGetsNoEraseAndTheUpdateEndsAsCancelled)
{
    QByteArray image = s1Line(0x0100, pattern(16)) + s1Line(0x0110, pattern(16));
    image[image.size() - 3] = image.at(image.size() - 3) == '0' ? '1' : '0';
    unpacked(QStringLiteral("33.s19"), image);
    bootloaderFor(kProduct);
    forcedDownloadDone();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(bootloader->transfers().isEmpty());
    ASSERT_EQ(firmwareSignals.size(), 1);
    EXPECT_TRUE(firmwareSignals.last().value(QLatin1String(keys::kFirmwareFailed)).toBool());
    // The retried run failed too: the flags are cleared, arrivals count again.
    EXPECT_FALSE(controller()._isUpdatingFW);
    EXPECT_FALSE(controller()._forceFlashFW);
    EXPECT_TRUE(controller()._fwupdateCancelled);
}

TEST_F(FirmwareFlow, ABootloaderOfAnotherProductGetsNothing)
{
    unpacked(QStringLiteral("33.s19"), s1Line(0x0100, pattern(16)));
    bootloaderFor(44);
    forcedDownloadDone();
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_TRUE(bootloader->transfers().isEmpty());
    EXPECT_TRUE(firmwareSignals.last().value(QLatin1String(keys::kFirmwareFailed)).toBool());
    EXPECT_FALSE(controller()._isUpdatingFW);
    EXPECT_FALSE(controller().isThisDeviceConnected(kProduct));
    EXPECT_TRUE(controller().isThisDeviceConnected(44));

    // The bootloader's own start finds an image of another product: nothing either.
    controller().startFlashing();
    controller().waitForFlashing();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(bootloader->transfers().isEmpty());
}

TEST_F(FirmwareFlow, OnlyTheExactFileNamesAreTaken)
{
    ASSERT_TRUE(QDir().mkpath(QvFWFileManager::codeFolder()));
    for (const char *name : {"1057.s19", "57DFUDLL.BIN", "57.s37", "157.hex"}) {
        QFile file(QvFWFileManager::codeFolder() + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(QvFWFileManager::bootloaderFileForPID(57).isEmpty());
    QFile hex(QvFWFileManager::codeFolder() + QStringLiteral("57.hex"));
    ASSERT_TRUE(hex.open(QIODevice::WriteOnly));
    hex.close();
    EXPECT_EQ(QvFWFileManager::bootloaderFileForPID(57), QvFWFileManager::codeFolder() + QStringLiteral("57.hex"));
    QFile s19(QvFWFileManager::codeFolder() + QStringLiteral("57.s19"));
    ASSERT_TRUE(s19.open(QIODevice::WriteOnly));
    s19.close();
    EXPECT_EQ(QvFWFileManager::bootloaderFileForPID(57), QvFWFileManager::codeFolder() + QStringLiteral("57.s19"));
}

TEST_F(FirmwareFlow, OfflineABootloaderIsNotServed)
{
    controller()._isOnline = false;
    controller().downloadFWForBootLoaderDevicesWithPID(55);
    EXPECT_FALSE(controller()._forceFlashFW);
    EXPECT_FALSE(controller()._isUpdatingFW);
}

} // namespace
} // namespace QvFirmwareFlowTests

// The updater's store bridge over the store plug-in of this build, in a
// temporary root on a private session bus, with a second process on the
// same store (StoragePeer) to hear what the others are told.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvSessionlessMetaDataDelegate.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace QvCoreDataControllerTests {
namespace {

using qv::updater::QvCoreDataController;
using namespace std::chrono_literals;

using qv::updater::testing::spinUntil;

class TestDelegate : public qv::updater::QvSessionlessMetaDataDelegate
{
public:
    double deltaTimestamp() override { return delta; }

    double delta = 0;
};

// One store for the whole program (the store is process-wide), on a bus of
// the program's own: the store's change notices reach every process on a
// bus, and other test programs run stores beside this one.
const auto *const kStoreRoot = ::testing::AddGlobalTestEnvironment(new qv::updater::testing::CloudSyncBusAndStore);

class QvCoreDataControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bridge = QvCoreDataController::initWithDelegate(&delegate);
        ASSERT_TRUE(bridge);
        ASSERT_TRUE(bridge->hasStorage());
        // Each test has a user of its own.
        user = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(bridge->directSwitchToUser(user), 0);
    }

    static QVariantMap item(const QString &product, const QString &path, const QVariantMap &data,
                            QVariant saved = 1500000000.7)
    {
        QVariantMap fields {{"Name", data.value("UUID", data.value("uuid")).toString() + ".xml"},
                            {"Path", path},
                            {"Product", product},
                            {"Data", data}};
        if (saved.isValid())
            fields.insert("SaveTimestamp", saved);
        return fields;
    }

    QVariantMap entryOf(const QString &device, const QString &name)
    {
        for (const QVariant &entry : bridge->settingListForDevice(device)) {
            if (entry.toMap().value("Name") == name)
                return entry.toMap();
        }
        return {};
    }

    TestDelegate delegate;
    std::unique_ptr<QvCoreDataController> bridge;
    QString user;
};

TEST_F(QvCoreDataControllerTest, SigningInAnotherAccountKeepsTheFirstAccountsRecords)
{
    ASSERT_EQ(bridge->pushToCoreData(item("Macros", "Macros", {{"UUID", "M1"}, {"MacroName", "Fire"}}), 0), 0);
    const QString other = user + QStringLiteral("-other");
    EXPECT_EQ(bridge->switchToUser(other), 0);
    const auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
    EXPECT_EQ(storage->getActiveUser(), other);
    EXPECT_TRUE(storage->getUsernames().contains(user));
    EXPECT_TRUE(bridge->getMacroUUID("M1").isEmpty());
    // Switching to the active user changes nothing.
    EXPECT_EQ(bridge->switchToUser(other), 0);

    EXPECT_EQ(bridge->switchToUser(user), 0);
    EXPECT_EQ(bridge->getMacroUUID("M1").value("MacroName"), "Fire");
    EXPECT_EQ(entryOf("Macros", "M1.xml").value("Path"), "Macros");
}

TEST_F(QvCoreDataControllerTest, TheLastUserIsTheSignedInOneElseTheFirstOtherThanTheDefault)
{
    const auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
    EXPECT_EQ(bridge->getLastUserInfo(), user);
    ASSERT_EQ(bridge->directSwitchToUser("QV_DEFAULT_USER"), 0);
    const QString first = storage->getUsernames().value(storage->getUsernames().first() == "QV_DEFAULT_USER" ? 1 : 0);
    EXPECT_EQ(bridge->getLastUserInfo(), first);
    ASSERT_EQ(storage->switchToUser(QString()), 0); // nobody active
    EXPECT_EQ(bridge->getLastUserInfo(), first);
}

TEST_F(QvCoreDataControllerTest, EachStorePostTypeIsStoredWithItsSettingsListEntry)
{
    ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Mouse"}, {"DeviceType", "Mouse"}}), 0);
    const QString profiles = "Devices\\Mouse\\Profiles";
    const QString layers = "Devices\\Mouse\\Profiles\\P1\\RGBLayers";

    // A macro pushed twice: updated, its first entry kept, the time truncated.
    EXPECT_EQ(bridge->pushToCoreData(item("Macros", "Macros", {{"UUID", "M1"}, {"MacroName", "One"}}), 0), 0);
    EXPECT_EQ(bridge->pushToCoreData(item("Macros", "Macros", {{"UUID", "M1"}, {"MacroName", "Two"}}, 1600000000),
                                     0),
              0);
    EXPECT_EQ(bridge->getMacroUUID("M1").value("MacroName"), "Two");
    EXPECT_EQ(entryOf("Macros", "M1.xml").value("SaveTimestamp").toDouble(), 1500000000.0);

    // A profile pushed twice: its entry carries the second time.
    EXPECT_EQ(bridge->pushToCoreData(item("Mouse", profiles, {{"UUID", "P1"}, {"ProfileName", "Aim"}}), 1), 0);
    EXPECT_EQ(bridge->pushToCoreData(item("Mouse", profiles, {{"UUID", "P1"}, {"ProfileName", "Drive"}}, 1600000000.5),
                                     1),
              0);
    EXPECT_EQ(bridge->getProfileUUID("P1", "Mouse").value("ProfileName"), "Drive");
    EXPECT_EQ(bridge->getProfileCountForDevice("Mouse"), 1);
    EXPECT_EQ(entryOf("Mouse", "P1.xml").value("SaveTimestamp").toDouble(), 1600000000.5);

    // The account-wide list of inter-device functions gets its device record first.
    EXPECT_EQ(bridge->pushToCoreData(item("InterDevice", "InterDevice", {{"UUID", "F1"}, {"InterDeviceName", "Swap"}}),
                                     9),
              0);
    EXPECT_EQ(entryOf("InterDevice", "F1.xml").value("Path"), "InterDevice");

    QVariantMap calibration {{"ProductName", "Mouse"},
                             {"Data", QVariantMap {{"Calibration", QVariantList {QVariantMap {{"UUID", "C1"}}}}}}};
    EXPECT_EQ(bridge->pushToCoreData(calibration, 13), 0);

    QVariantMap tier = item("Mouse", layers, {{"uuid", "T1"}, {"Version", 1}});
    tier.insert("UUID", "P1");
    EXPECT_EQ(bridge->pushToCoreData(tier, 22), 0);
    EXPECT_EQ(bridge->getRGBTierListsForProfile("P1", "Mouse").size(), 1);
    QVariantMap layer = item("Mouse", layers, {{"uuid", "L1"}, {"enabled", 1}});
    layer.insert("UUID", "P1");
    EXPECT_EQ(bridge->pushToCoreData(layer, 23), 0);
    EXPECT_FALSE(bridge->getRGBLayerWithUUID("L1", "P1", "Mouse").isEmpty());
    EXPECT_FALSE(entryOf("Mouse", "T1.xml").isEmpty());
    EXPECT_FALSE(entryOf("Mouse", "L1.xml").isEmpty());

    const QVariantMap several {{"Product", "Mouse"},
                               {"Data", QVariantMap {{"P1", QVariantMap {{"L2.xml", item("Mouse", layers, {{"uuid", "L2"}})}}}}}};
    EXPECT_EQ(bridge->pushToCoreData(several, 24), 0);
    EXPECT_EQ(bridge->getRGBLayersWithProfileUUID("P1", "Mouse").size(), 2);
    EXPECT_FALSE(entryOf("Mouse", "L2.xml").isEmpty());

    // Other types store nothing.
    EXPECT_EQ(bridge->pushToCoreData(item("Mouse", profiles, {{"UUID", "P9"}}), 2), 0);
    EXPECT_TRUE(bridge->getProfileUUID("P9", "Mouse").isEmpty());
}

TEST_F(QvCoreDataControllerTest, AnItemTheStoreRefusesGetsNoEntry)
{
    // No such profile on the device: the layer is not stored, so no entry
    // may say that it was.
    QVariantMap layer = item("Mouse", "Devices\\Mouse\\Profiles\\P404\\RGBLayers", {{"uuid", "L404"}});
    layer.insert("UUID", "P404");
    ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Mouse"}}), 0);
    EXPECT_EQ(bridge->pushToCoreData(layer, 23), 2);
    EXPECT_TRUE(entryOf("Mouse", "L404.xml").isEmpty());
    // Profiles need their device.
    EXPECT_EQ(bridge->pushToCoreData(item("Nowhere", "Devices\\Nowhere\\Profiles", {{"UUID", "P2"}}), 1), 2);
    EXPECT_TRUE(entryOf("Nowhere", "P2.xml").isEmpty());
}

TEST_F(QvCoreDataControllerTest, ASettingWithoutTimeGetsTheCloudsClockWithItsSign)
{
    ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Mouse"}}), 0);
    for (const double delta : {-30.0, 30.0}) {
        SCOPED_TRACE(delta);
        delegate.delta = delta; // local minus cloud
        const QString name = QStringLiteral("S%1.xml").arg(delta);
        const double before = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
        ASSERT_EQ(bridge->updateSettingListWithSetting({{"Name", name}, {"Path", "Devices\\Mouse\\Profiles"}}, "Mouse"),
                  0);
        const double after = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
        const double saved = entryOf("Mouse", name).value("SaveTimestamp").toDouble();
        EXPECT_GE(saved, before - delta - 1);
        EXPECT_LE(saved, after - delta + 1);
    }
}

TEST_F(QvCoreDataControllerTest, ComponentGroupVersionsCountUpTheirSecondPart)
{
    const struct
    {
        const char *version;
        const char *next;
    } cases[] = {{"1.9", "1.10"}, {"3", "3.0"}, {"2.4.1", "2.5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const QString name = QStringLiteral("Group ") + QLatin1String(c.version);
        ASSERT_EQ(bridge->addComponentGroupForInstalled({{"Name", name}, {"Version", c.version}}), 0);
        EXPECT_EQ(bridge->updateComponentGroupVersion(name), 0);
        QString version;
        for (const QVariant &group : bridge->getComponentGroups().value_or(QVariantList {})) {
            if (group.toMap().value("Name") == name)
                version = group.toMap().value("Version").toString();
        }
        EXPECT_EQ(version, c.next);
    }
    // A new bridge starts with no groups.
    bridge = QvCoreDataController::initWithDelegate(&delegate);
    EXPECT_TRUE(bridge->getComponentGroups().value_or(QVariantList {}).isEmpty());
}

TEST_F(QvCoreDataControllerTest, ALayerListIsSavedInChunksAndAnnouncedOnce)
{
    QVariantList items;
    QStringList uuids;
    for (int n = 0; n < 70; ++n) {
        const QString uuid = QStringLiteral("L%1").arg(n, 2, 10, QLatin1Char('0'));
        uuids << uuid;
        items << item("Mouse", "Devices\\Mouse\\Profiles\\P1\\RGBLayers", {{"uuid", uuid}, {"enabled", 1}});
    }
    QList<qsizetype> sizes;
    for (const QVariantList &chunk : QvCoreDataController::layerChunks(items))
        sizes << chunk.size();
    EXPECT_EQ(sizes, (QList<qsizetype> {30, 30, 10}));

    ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Mouse"}}), 0);
    ASSERT_EQ(bridge->pushToCoreData(item("Mouse", "Devices\\Mouse\\Profiles", {{"UUID", "P1"}}), 1), 0);

    QProcess peer;
    peer.setProgram(QStringLiteral(QV_STORAGE_PEER_PATH));
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start();
    ASSERT_TRUE(spinUntil([&] { return peer.canReadLine(); }));
    ASSERT_EQ(peer.readLine().trimmed(), "ready");

    EXPECT_EQ(bridge->pushRGBLayerListToCoreData(items, "P1", "Mouse"), 0);
    EXPECT_EQ(bridge->getRGBLayersWithProfileUUID("P1", "Mouse").size(), 70);
    EXPECT_EQ(bridge->settingListForDevice("Mouse").size(), 71); // the profile's and the 70 layers'

    // A marker change after the list: once the peer has it, it has had
    // everything the list announced.
    ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Marker"}}), 0);
    QStringList changes;
    ASSERT_TRUE(spinUntil([&] {
        while (peer.canReadLine())
            changes << QString::fromUtf8(peer.readLine()).trimmed();
        return !changes.isEmpty() && changes.last().startsWith("change 0 ");
    }));
    const QStringList announced = changes.filter(QRegularExpression("^change 26 "));
    ASSERT_EQ(announced.size(), 1) << changes.join('\n').toStdString();
    QStringList heard = announced.first().section(" layerFiles=", 1).split(',');
    heard.sort();
    EXPECT_EQ(heard, uuids);
    peer.write("quit\n");
    peer.waitForFinished(10000);
}

} // namespace
} // namespace QvCoreDataControllerTests

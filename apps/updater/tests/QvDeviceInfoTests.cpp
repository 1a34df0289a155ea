#include "apps/updater/MainClasses/QvDeviceInfo.h"

#include "apps/updater/tests/UpdaterFixtures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace QvDeviceInfoTests {
namespace {

using qv::updater::QvDeviceInfo;

const QvDeviceInfo &tables()
{
    return QvDeviceInfo::sharedDeviceInfo();
}

struct NameCase
{
    const char *name;
    const char *expected; // nullptr: null result
};

TEST(QvDeviceInfoNames, DisplayForm)
{
    const NameCase cases[] = {
        {"Quorvik Orrin RGB", "Quorvik Orrin"},
        {"Dulmar Gaming Dock", "Dulmar"},
        {"Quorvik Dulmar Charging Dock", "Quorvik Dulmar"},
        {"Quorvik Orrin RGB Dock", "Quorvik Orrin"},
        {"Quorvik Draxen RGB BTLE", "Quorvik Draxen"},
        {"Quorvik Hollowmere Wireless", "Quorvik Hollowmere"},
        {"Quorvik Draxen LC", "Quorvik Draxen"},
        {"Quorvik Draxen Lite", "Quorvik Draxen"},
        {"Quorvik HyperDock", "Quorvik HyperDock"}, // "Dock" only inside a word
        {"Skarn Torrin V2", "Skarn Torrin V2"},
        {"Skarn Torrin V2 RGB", "Skarn Torrin V2 RGB"},
        {"Frennic V2", "Frennic V2"},
        {"Halvor V2", "Halvor V2"}, // in the exclusion list
        {"Halvor Pro V2", "Halvor Pro"},
        {"Halvor Pro V2 RGB", "Halvor Pro RGB"}, // the V2 rule comes before the RGB rule
        {"SkarnTorrin", "Skarn Torrin"},
        {"SkarnTorrin RGB", "Skarn Torrin"},
        {"Vesper", "Vesper"},
        {nullptr, nullptr},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        const QString result = QvDeviceInfo::displayProductName(QString::fromUtf8(c.name));
        EXPECT_EQ(result.isNull(), c.expected == nullptr);
        EXPECT_EQ(result, QString::fromUtf8(c.expected));
    }
}

TEST(QvDeviceInfoNames, InternalAndStoreForms)
{
    const struct
    {
        const char *name;
        const char *internal;
        const char *store;
    } cases[] = {
        {"Quorvik Draxen BTLE", "Draxen", "Draxen"},
        {"Quorvik Hollowmere Wireless", "Hollowmere", "Hollowmere"},
        {"Quorvik Dulmar Gaming Dock", "Dulmar", "Dulmar"},
        {"Quorvik Dulmar Charging Dock", "Dulmar", "Dulmar"},
        {"Quorvik Draxen LC", "Draxen", "Draxen"},
        {"Quorvik Orrin RGB", "Orrin RGB", "Orrin RGB"},
        {"Quorvik Skarn Torrin V2", "Skarn Torrin V2", "Skarn Torrin"},
        {"Quorvik Skarn Torrin V2 RGB", "Skarn Torrin V2 RGB", "Skarn Torrin V2 RGB"},
        {"Quorvik Frennic V2", "Frennic V2", "Frennic V2"},
        {"Quorvik Halvor V2", "Halvor V2", "Halvor V2"},          // excluded
        {"Quorvik Halvor Pro V2", "Halvor Pro V2", "Halvor Pro"}, // not excluded
        {"Quorvik Halvor Pro V2 BTLE", "Halvor Pro V2", "Halvor Pro BTLE"},
        {"Quorvik SkarnTorrin", "Skarn Torrin", "Skarn Torrin"},
        {"Quorvik Draxen Lite", "Draxen Lite", "Draxen Lite"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvDeviceInfo::internalProductName(QString::fromUtf8(c.name)), QString::fromUtf8(c.internal));
        EXPECT_EQ(QvDeviceInfo::coreDataProductName(QString::fromUtf8(c.name)), QString::fromUtf8(c.store));
    }
    EXPECT_TRUE(QvDeviceInfo::internalProductName(QString()).isNull());
    EXPECT_TRUE(QvDeviceInfo::coreDataProductName(QString()).isNull());
}

TEST(QvDeviceInfoRecords, RecordByPIDCarriesTypeAndDefaults)
{
    const QVariantMap orrin = tables().infoForPID(5);
    EXPECT_EQ(orrin.value("name"), "Orrin RGB");
    EXPECT_EQ(orrin.value("pid"), "5");
    EXPECT_EQ(orrin.value("type"), "mouse");
    EXPECT_EQ(orrin.value("bPID"), "5");
    EXPECT_EQ(orrin.value("platform").toInt(), 1);
    EXPECT_EQ(orrin.value("useEditionResources"), false);
    EXPECT_EQ(orrin.value("skipQuorvikHIDInstall"), false);
    EXPECT_EQ(orrin.value("useKextValidation"), true);

    const QVariantMap draxen = tables().infoForPID(52);
    EXPECT_EQ(draxen.value("bPID").toInt(), 53);
    EXPECT_EQ(draxen.value("useKextValidation"), false);
    EXPECT_TRUE(tables().skipQuorvikHIDInstallForPID(52));
    EXPECT_TRUE(tables().isLightingsOnlyDevice(52));
    EXPECT_FALSE(tables().isLightingsOnlyDevice(5));

    // Under two types: the first type in key order wins.
    EXPECT_EQ(tables().infoForPID(90).value("type"), "Keyboard");
    EXPECT_EQ(tables().getDeviceTypeForPID(90), "Keyboard");

    EXPECT_TRUE(tables().infoForPID(9999).isEmpty());
    EXPECT_EQ(tables().getPairedPIDForPID(64).toInt(), 65);
    EXPECT_EQ(tables().getRelatedDeviceForPID(64).toInt(), 66);
    EXPECT_FALSE(tables().getPairedPIDForPID(5).isValid());
}

TEST(QvDeviceInfoRecords, RecordByName)
{
    const struct
    {
        const char *name;
        const char *pid; // "" : not found
        const char *type;
    } cases[] = {
        {"Quorvik Draxen BTLE", "52", "mouse"}, // internal forms compared
        {"Draxen", "52", "mouse"},
        {"Skarn Torrin Keys", "90", "Keyboard"}, // store name
        {"Quorvik Hollowmere Wireless", "100", "Headset"},
        {"Nobody", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(tables().getPIDForProductName(name), QString::fromUtf8(c.pid));
        EXPECT_EQ(tables().getDeviceTypeForProductName(name), QString::fromUtf8(c.type));
    }
    EXPECT_EQ(tables().newNameForProductName(QStringLiteral("Skarn Torrin V2")), "Skarn Torrin Pro");
    EXPECT_TRUE(tables().infoForProductName(QString()).isEmpty());
}

TEST(QvDeviceInfoEditions, EditionAwareNames)
{
    const struct
    {
        qint64 pid;
        qint64 edition;
        const char *display;
        const char *internal;
        const char *store;
        const char *update;
    } cases[] = {
        // No edition record: the product record, "Quorvik " in front.
        {5, 0, "Quorvik Orrin", "Orrin RGB", "Orrin RGB", "Orrin"},
        {5, 2, "Quorvik Orrin Frost", "Orrin RGB", "Orrin RGB", "Orrin Frost"},
        // An empty edition record is no edition record.
        {5, 3, "Quorvik Orrin", "Orrin RGB", "Orrin RGB", "Orrin"},
        // The product says to keep its name; its edition says NO, the product still wins.
        {64, 0, "Skarn Torrin V2", "Skarn Torrin V2", "Skarn Torrin", nullptr},
        {64, 2, "Skarn Torrin V2 RGB", "Skarn Torrin Ember", "Skarn Torrin", "Skarn Torrin Ember"},
        // The edition alone says to keep its name.
        {140, 0, "Quorvik Kestrel", "Kestrel", "Kestrel", nullptr},
        {140, 1, "Kestrel Gold", "Kestrel", "Kestrel", nullptr},
        {70, 0, "Quorvik Halvor V2", "Halvor V2", "Halvor V2", nullptr},
        {90, 0, "Quorvik Skarn Torrin", "Skarn Torrin", "Skarn Torrin Keys", nullptr},
        {9999, 0, nullptr, nullptr, nullptr, nullptr},
    };
    const auto expectText = [](const QString &actual, const char *expected) {
        EXPECT_EQ(actual.isNull(), expected == nullptr) << actual.toStdString();
        EXPECT_EQ(actual, QString::fromUtf8(expected));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("pid %1 edition %2").arg(c.pid).arg(c.edition).toStdString());
        expectText(tables().getDisplayNameForPID(c.pid, c.edition), c.display);
        expectText(tables().getInternalNameForPID(c.pid, c.edition), c.internal);
        expectText(tables().getCoreDataNameForPID(c.pid, c.edition), c.store);
        expectText(tables().getNameToUseForUpdateForPID(c.pid, c.edition), c.update);
    }
    EXPECT_TRUE(tables().isEditionSupported(2, 5));
    EXPECT_FALSE(tables().isEditionSupported(3, 5)); // empty dictionary
    EXPECT_FALSE(tables().isEditionSupported(7, 5));
    EXPECT_FALSE(tables().isEditionSupported(2, 9999));
}

TEST(QvDeviceInfoLayers, WholeProductIdsAreCompared)
{
    const struct
    {
        qint64 device;
        qint64 from;
        bool accept;
    } cases[] = {
        {64, 5, true},  // listed pair
        {52, 64, true},
        {52, 70, true},
        {5, 90, true},  // a key naming two products
        {6, 90, true},
        {5, 64, false}, // "52" names 52, not 5
        {52, 6, false}, // "64" names 64, not 6
        {2, 64, false},
        {64, 52, false},
        {9999, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(c.device).arg(c.from).toStdString());
        EXPECT_EQ(tables().deviceShouldAcceptLayersFromDevice(c.device, c.from), c.accept);
    }
    EXPECT_TRUE(tables().deviceShouldExcemptLayerVersionCheckFromDevice(64, 52));
    EXPECT_FALSE(tables().deviceShouldExcemptLayerVersionCheckFromDevice(52, 64));
    EXPECT_FALSE(tables().deviceShouldExcemptLayerVersionCheckFromDevice(6, 52));
}

TEST(QvDeviceInfoDrivers, DriverNeedFollowsTheType)
{
    const struct
    {
        qint64 pid;
        bool needed;
    } cases[] = {
        {5, true},      // mouse
        {140, true},    // keyboard
        {100, false},   // headset
        {110, false},   // microphone
        {120, false},   // mouse mat
        {130, false},   // hub
        {9999, false},  // unknown
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pid);
        EXPECT_EQ(tables().isDeviceRequiredDriverSupport(c.pid), c.needed);
    }
    EXPECT_TRUE(tables().isThisNamesManipulationExcludedDevice(QStringLiteral("Halvor V2")));
    EXPECT_FALSE(tables().isThisNamesManipulationExcludedDevice(QStringLiteral("Halvor")));
    EXPECT_FALSE(tables().isThisNamesManipulationExcludedDevice(QString()));
}

TEST(QvDeviceInfoTables, MissingTablesAnswerNothing)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QvDeviceInfo none(empty.path());
    EXPECT_TRUE(none.infoForPID(5).isEmpty());
    EXPECT_TRUE(none.infoForProductName(QStringLiteral("Orrin RGB")).isEmpty());
    EXPECT_TRUE(none.getDisplayNameForPID(5, 0).isNull());
    EXPECT_FALSE(none.isDeviceRequiredDriverSupport(5));
    EXPECT_FALSE(none.deviceShouldAcceptLayersFromDevice(64, 5));
    EXPECT_FALSE(none.isThisNamesManipulationExcludedDevice(QStringLiteral("Halvor V2")));

    // The fixture folder read directly gives the same answers as the shared tables.
    const QvDeviceInfo fixture(qv::updater::testing::fixtureFolder());
    EXPECT_EQ(fixture.infoForPID(64), tables().infoForPID(64));
}

} // namespace
} // namespace QvDeviceInfoTests

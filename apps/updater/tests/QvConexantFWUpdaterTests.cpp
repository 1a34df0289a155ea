// The Conexant headset flasher against the simulated chip behind the
// simulated HID backend: the command reports, the version and serial reads,
// the EEPROM writes with read-back, and the failures that end a run.
#include "apps/updater/Firmware/QvConexantFWUpdater.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/tests/FirmwareFixtures.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"
#include "testing/simdevices/QvSimulatedConexantChip.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace QvConexantFWUpdaterTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

constexpr quint16 kVendor = 0x1B1C;
constexpr quint16 kHeadset = 2561;

class ConexantUpdater : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qv::PropertyList::writeFile(
            folder.filePath(QStringLiteral("devicelist.plist")),
            QVariantMap {{QStringLiteral("Headset"),
                          QVariantMap {{QString::number(kHeadset),
                                        QVariantMap {{QStringLiteral("name"), QStringLiteral("Vesk Wireless")},
                                                     {QStringLiteral("platform"), 61442}}}}}},
            qv::PlistFormat::Xml));
        tables = std::make_unique<QvDeviceInfo>(folder.path());
        hid = std::make_shared<qv::hid::SimulatedHidBackend>();
        chip = std::make_shared<QvSimulatedConexantChip>();
        updater = std::make_unique<QvConexantFWUpdater>(QvHeadsetFirmWare::Access {hid, kVendor, tables.get()},
                                                        &delegate);
    }

    void attach(quint16 vendor = kVendor)
    {
        qv::hid::HidDeviceInfo entry;
        entry.vendorID = vendor;
        entry.productID = kHeadset;
        entry.transport = QLatin1String(qv::hid::kTransportUSB);
        (void)hid->attach(entry, chip);
    }

    QString imageFile(const QByteArray &text)
    {
        const QString path = folder.filePath(QStringLiteral("2561.s37"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    QTemporaryDir folder;
    std::unique_ptr<QvDeviceInfo> tables;
    std::shared_ptr<qv::hid::SimulatedHidBackend> hid;
    std::shared_ptr<QvSimulatedConexantChip> chip;
    RecordingFlasherDelegate delegate {nullptr};
    std::unique_ptr<QvConexantFWUpdater> updater;
};

TEST_F(ConexantUpdater, TheCommandReportsCarryOperationSizeAndAddress)
{
    const QByteArray status = QvConexantFWUpdater::packetForAddress(QvConexantFWUpdater::readRAM, 0x1000, {}, 1);
    EXPECT_EQ(status.size(), 90);
    EXPECT_EQ(status.left(5), QByteArray::fromHex("0400011000"));
    EXPECT_EQ(status.mid(5), QByteArray(85, '\0'));
    const QByteArray write =
        QvConexantFWUpdater::packetForAddress(QvConexantFWUpdater::writeEEPROM, 0x2A40, pattern(16), 16);
    EXPECT_EQ(write.left(5), QByteArray::fromHex("0460102A40"));
    EXPECT_EQ(write.mid(5, 16), pattern(16));
    EXPECT_EQ(write.mid(21), QByteArray(69, '\0'));

    EXPECT_TRUE(updater->isSupportedPID(kHeadset));
    EXPECT_FALSE(updater->isSupportedPID(100));
}

TEST_F(ConexantUpdater, VersionAndSerialNumberAsTheChipHoldsThem)
{
    attach();
    const struct
    {
        quint16 patch;
        const char *text;
    } cases[] = {{7, "2.05.07"}, {300, "2.05.300"}};
    for (const auto &[patch, text] : cases) {
        chip->setVersion(2, 5, patch);
        EXPECT_EQ(updater->getFormedFWString(kHeadset), QLatin1String(text));
    }
    EXPECT_TRUE(updater->getSerialNumber(kHeadset).isNull()) << "no serial block";
    chip->setSerialBlock(0x0400, QByteArray::fromHex("0123456789abcdef0011223344556677deadbeefcafe0102"));
    EXPECT_EQ(updater->getSerialNumber(kHeadset), QStringLiteral("0123456789abcdef0011223344556677deadbeefcafe0102"));
    EXPECT_EQ(chip->commands().first().left(5), QByteArray::fromHex("0400041001"));
}

TEST_F(ConexantUpdater, AHeadsetOfAnotherVendorIsNotOpened)
{
    attach(0x046D);
    chip->setVersion(2, 5, 7);
    EXPECT_TRUE(updater->getFormedFWString(kHeadset).isNull());
    EXPECT_TRUE(chip->commands().isEmpty());
}

TEST_F(ConexantUpdater, WritesTheImageIntoTheEepromAndReadsEveryPieceBack)
{
    attach();
    const QByteArray text = "S00600004844521B\n" + s3Line(0x2A40, pattern(16)) + s3Line(0x0100, {})
        + s3Line(0x2000, pattern(40, 9)) + "S70500000000FA\n";
    ASSERT_TRUE(updater->setProductID(kHeadset, QStringLiteral("Quorvik Vesk"), imageFile(text), true));
    EXPECT_EQ(updater->startFlashingProcess(), 0);
    EXPECT_EQ(chip->eeprom().mid(0x2A40, 16), pattern(16));
    EXPECT_EQ(chip->eeprom().mid(0x2000, 40), pattern(40, 9));
    QList<QByteArray> writes;
    for (const QByteArray &command : chip->commands())
        if (command.at(1) == 0x60)
            writes.append(command.left(5));
    EXPECT_EQ(writes, (QList<QByteArray> {QByteArray::fromHex("0460102A40"), QByteArray::fromHex("0460202000"),
                                          QByteArray::fromHex("0460082020")}));
    EXPECT_EQ(chip->commands().first().left(5), QByteArray::fromHex("0400011000"));
    EXPECT_NEAR(delegate.total(), 100, 1e-9);
    EXPECT_TRUE(delegate.finished());
    EXPECT_EQ(delegate.reports().first().points, 15);

    // One record: its 80 points, no division by zero.
    ASSERT_TRUE(updater->setProductID(kHeadset, QStringLiteral("Quorvik Vesk"), imageFile(s3Line(0x3000, pattern(4))),
                                      true));
    EXPECT_EQ(updater->startFlashingProcess(), 0);
    EXPECT_NEAR(delegate.total(), 200, 1e-9);
}

TEST_F(ConexantUpdater, ARunThatCannotBeFinishedEndsInTheCancellation)
{
    attach();
    const QByteArray good = s3Line(0x2A40, pattern(16)) + "S70500000000FA\n";
    const struct
    {
        const char *what;
        QByteArray text;
        std::function<void()> prepare;
        bool writes;
    } cases[] = {
        {"never confirmed", good, [this] { chip->setConfirmsWrites(false); }, true},
        {"not ready", good, [this] { chip->setStatus(0); }, false},
        {"address over 16 bits", s3Line(0x2A40, pattern(16)) + s3Line(0x00012A40, pattern(16)), [] {}, false},
        {"no records", QByteArray("S70500000000FA\n"), [] {}, false},
    };
    for (const auto &[what, text, prepare, writes] : cases) {
        chip = std::make_shared<QvSimulatedConexantChip>();
        hid = std::make_shared<qv::hid::SimulatedHidBackend>();
        delegate.present = true;
        updater = std::make_unique<QvConexantFWUpdater>(QvHeadsetFirmWare::Access {hid, kVendor, tables.get()},
                                                        &delegate);
        attach();
        prepare();
        const qsizetype before = delegate.reports().size();
        ASSERT_TRUE(updater->setProductID(kHeadset, QStringLiteral("Quorvik Vesk"), imageFile(text), true)) << what;
        EXPECT_EQ(updater->startFlashingProcess(), QvConexantFWUpdater::kIOReturnError) << what;
        const auto reports = delegate.reports().mid(before);
        ASSERT_FALSE(reports.isEmpty()) << what;
        EXPECT_TRUE(reports.last().cancelled) << what;
        EXPECT_EQ(reports.last().name, QStringLiteral("Quorvik Vesk")) << what;
        if (!writes) {
            EXPECT_EQ(chip->eeprom().mid(0x2A40, 16), QByteArray(16, char(0xFF))) << what;
        }
    }
    EXPECT_EQ(delegate.cancelledMarks, 4);
}

} // namespace
} // namespace QvConexantFWUpdaterTests

// The feature-report queries and the headset queries, against simulated
// devices that answer in the devices' own report formats.
#include "apps/updater/MainClasses/QvDeviceQueries.h"
#include "apps/updater/QvAvnerasFirmWare.h"
#include "apps/updater/QvVardel3000HidFirmWare.h"
#include "apps/updater/QvVardelFirmWare.h"
#include "apps/updater/hidquery/QvHidQueryTool.h"
#include "apps/updater/tests/UpdaterDeviceFixture.h"
#include "testing/simdevices/QvSimulatedAvneraHeadset.h"
#include "testing/simdevices/QvSimulatedFeatureReportDevice.h"
#include "testing/simdevices/QvSimulatedHeadsetModel.h"
#include "testing/simdevices/QvSimulatedVardelHeadset.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace QvDeviceQueriesTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

class UpdaterDeviceQueries : public ::testing::Test
{
protected:
    std::shared_ptr<QvSimulatedFeatureReportDevice> attach(quint16 productId, quint16 vendor = kVendor)
    {
        auto device = std::make_shared<QvSimulatedFeatureReportDevice>();
        fixture.backend->attach(DeviceFixture::entry(productId, "Quorvik Device", 0, vendor), device);
        return device;
    }

    DeviceFixture fixture;
    QvDeviceQueries queries {fixture.backend, kVendor, *fixture.tables};
};

TEST_F(UpdaterDeviceQueries, PacketsCarryTheirFieldsAndBothChecksumsAgree)
{
    std::array<quint8, QvDeviceQueries::kDataSize> data {};
    data[0] = 0x01;
    QvDeviceQueries::Packet packet {};
    QvDeviceQueries::formPacket(0x0102, 0, 22, 0x0082, data, packet);
    EXPECT_EQ(packet[2], 0x01);
    EXPECT_EQ(packet[3], 0x02);
    EXPECT_EQ(packet[4], 0x00);
    EXPECT_EQ(packet[5], 22);
    EXPECT_EQ(packet[6], 0x00);
    EXPECT_EQ(packet[7], 0x82);
    EXPECT_EQ(packet[8], 0x01);
    EXPECT_EQ(packet[88], 0x01 ^ 0x02 ^ 22 ^ 0x82 ^ 0x01);
    EXPECT_EQ(packet[89], 0);
    EXPECT_EQ(QvDeviceQueries::validateData(packet), 0);
    packet[40] ^= 0xFF;
    EXPECT_NE(QvDeviceQueries::validateData(packet), 0);
}

TEST_F(UpdaterDeviceQueries, FirmwareVersionReadsAsMajorMinorPatch)
{
    const auto device = attach(kMouse);
    device->setFirmware(1, 2, 3);
    EXPECT_EQ(queries.getFWVersion(kMouse), "1.02.03");
    ASSERT_EQ(device->received().size(), 1);
    EXPECT_EQ(quint8(device->received().front()[7]), 0x87);
    device->setWrongChecksum(true);
    EXPECT_TRUE(queries.getFWVersion(kMouse).isNull());
}

TEST_F(UpdaterDeviceQueries, EditionIdAnswersZeroWhenNeverAnsweredAndNilOnABadChecksum)
{
    const auto device = attach(kMouse);
    device->setEdition(7);
    EXPECT_EQ(queries.getDeviceEditionId(kMouse), "7");

    device->setWrongChecksum(true);
    EXPECT_TRUE(queries.getDeviceEditionId(kMouse).isNull());

    const auto silent = attach(kKeyboard);
    silent->setSilentTo(0x86);
    EXPECT_EQ(queries.getDeviceEditionId(kKeyboard), "0");
    // 21 tries, each read pass ended by the half-second window.
    EXPECT_EQ(silent->received().size(), 21);
    EXPECT_LE(silent->reads(), 21 * 6);

    EXPECT_TRUE(queries.getDeviceEditionId(999).isNull());
}

TEST_F(UpdaterDeviceQueries, SerialNumberModeAndTheSwitchIntoTheBootloader)
{
    const auto device = attach(kMouse);
    device->setSerialNumber("SN-0042");
    EXPECT_EQ(queries.getSerialNumber(kMouse), "SN-0042");
    device->setMode(2);
    EXPECT_EQ(queries.getFWDeviceMode(kMouse), 2);
    EXPECT_EQ(queries.getFWDeviceMode(999), 1);

    // Modes 1 and 2 send nothing more.
    const qsizetype before = device->received().size();
    EXPECT_FALSE(queries.connectToDevice(kMouse));
    EXPECT_EQ(device->received().size(), before + 1);

    device->setMode(0);
    EXPECT_TRUE(queries.connectToDevice(kMouse));
    const QByteArray modeSwitch = device->received().last();
    EXPECT_EQ(quint8(modeSwitch[7]), 0x04);
    EXPECT_EQ(quint8(modeSwitch[8]), 0x01);
    EXPECT_EQ(quint8(modeSwitch[5]), 2);
}

TEST_F(UpdaterDeviceQueries, AnswersThatAreNeverReadyStillCountWhenTheLastReadWorked)
{
    const auto device = attach(kMouse);
    device->setNeverReady(true);
    device->setMode(5);
    EXPECT_EQ(queries.getFWDeviceMode(kMouse), 5);
    EXPECT_EQ(device->reads(), 1000);
    EXPECT_TRUE(queries.getSerialNumber(kMouse).isNull());
}

TEST_F(UpdaterDeviceQueries, EveryTransferHasATimeLimit)
{
    attach(kMouse)->setFirmware(1, 0, 0);
    (void)queries.getFWVersion(kMouse);
    const auto limits = fixture.backend->timeLimits();
    ASSERT_FALSE(limits.empty());
    for (const auto limit : limits) {
        EXPECT_GT(limit.count(), 0);
        EXPECT_LE(limit, std::chrono::milliseconds(5000));
    }
}

TEST_F(UpdaterDeviceQueries, AnotherVendorsDeviceWithAKnownProductIdIsNeverOpened)
{
    const auto foreign = attach(kMouse, kOtherVendor);
    const auto foreignHeadset = std::make_shared<QvSimulatedVardelHeadset>();
    const auto headsetModel = std::make_shared<QvSimulatedHeadsetModel>(foreignHeadset->responder());
    fixture.backend->attach(DeviceFixture::entry(kVardel3000, "Vardel 3000", 0, kOtherVendor), headsetModel);
    EXPECT_EQ(queries.getFWDeviceMode(kMouse), 1);
    EXPECT_FALSE(queries.connectToDevice(kMouse));
    EXPECT_TRUE(queries.getSerialNumber(kVardel3000).isNull());
    EXPECT_EQ(queries.getDeviceEditionId(kVardel3000), "0");
    EXPECT_TRUE(foreign->received().isEmpty());
    EXPECT_TRUE(headsetModel->sent().isEmpty());
}

TEST_F(UpdaterDeviceQueries, TheQueryToolListsItsQueriesAndAnswersThem)
{
    QProcess tool;
    tool.start(QStringLiteral(QV_HIDQUERY_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    const QString help = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char *query : {"mode", "serial", "version", "edition"})
        EXPECT_TRUE(help.contains(QStringLiteral("  %1 ").arg(QLatin1String(query)))) << query;

    const auto device = attach(kMouse);
    device->setFirmware(2, 10, 7);
    device->setSerialNumber("Q-1");
    struct Case
    {
        QStringList arguments;
        int status;
        QString out;
    };
    const Case cases[] = {
        {{"60", "version"}, 0, "2.10.07\n"},
        {{"0x3c", "serial"}, 0, "Q-1\n"},
        {{"61", "version"}, 1, ""},
        {{"60", "colour"}, 2, ""},
        {{"sixty", "mode"}, 2, ""},
    };
    for (const Case &c : cases) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        EXPECT_EQ(QvHidQueryTool::run(c.arguments, queries, outStream, errStream), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(out, c.out);
    }
}

class UpdaterDeviceHeadsets : public ::testing::Test
{
protected:
    std::shared_ptr<QvSimulatedHeadsetModel> attach(quint16 productId, QvFakeHIDLink::Responder responder)
    {
        auto model = std::make_shared<QvSimulatedHeadsetModel>(std::move(responder));
        fixture.backend->attach(DeviceFixture::entry(productId, "Quorvik Headset"), model);
        return model;
    }
    QvHeadsetFirmWare::Access access() const { return {fixture.backend, kVendor, fixture.tables.get()}; }

    DeviceFixture fixture;
    QvDeviceQueries queries {fixture.backend, kVendor, *fixture.tables};
};

TEST_F(UpdaterDeviceHeadsets, EachPlatformClassAcceptsOnlyItsProducts)
{
    struct Case
    {
        quint16 productId;
        bool vardel3000, vardel, avnera;
    };
    const Case cases[] = {
        {kVardel3000, true, false, false}, {kVardel, false, true, false},     {kAvnera, false, false, true},
        {kPlainHeadset, false, false, false}, {999, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QvVardel3000HidFirmWare(access()).isSupportedPID(c.productId), c.vardel3000) << c.productId;
        EXPECT_EQ(QvVardelFirmWare(access()).supportsProduct(c.productId), c.vardel) << c.productId;
        EXPECT_EQ(QvAvnerasFirmWare(access()).supportsProduct(c.productId), c.avnera) << c.productId;
    }
}

TEST_F(UpdaterDeviceHeadsets, VardelHeadsetsAnswerTheirEditionFromTheirRegisters)
{
    QvSimulatedVardelHeadset vardel3000;
    vardel3000.setRegisters(0x0095, QByteArray(1, char(4)));
    const auto model3000 = attach(kVardel3000, vardel3000.responder());
    QvSimulatedVardelHeadset vardel;
    vardel.setRegisters(0x7F20, QByteArray(1, char(9)));
    const auto model = attach(kVardel, vardel.responder());

    EXPECT_EQ(queries.getDeviceEditionId(kVardel3000), "4");
    EXPECT_EQ(queries.getDeviceEditionId(kVardel), "9");
    ASSERT_EQ(model3000->sent().size(), 1);
    const QByteArray request = model3000->sent().front().bytes;
    EXPECT_EQ(request.size(), 37);
    EXPECT_EQ(request.left(5), QByteArray::fromHex("0420010095"));
    EXPECT_EQ(model3000->sent().front().reportType, int(qv::hid::output));

    // An answer whose byte 0 is not 5 gives no edition.
    vardel.setWrongAnswerID(0x07);
    EXPECT_EQ(QvVardelFirmWare(access()).requestEditionIdForProduct(kVardel), 0);
}

TEST_F(UpdaterDeviceHeadsets, TheVardel3000AnswersItsSerialNumber)
{
    QvSimulatedVardelHeadset headset;
    const auto model = attach(kVardel3000, headset.responder());
    struct Case
    {
        QByteArray registers;
        QString serial;
    };
    const Case cases[] = {
        {QByteArray("AB\0D", 4), QStringLiteral("AB")},
        {QByteArray(1, '\0'), QString()},
        {QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")},
    };
    for (const Case &c : cases) {
        QByteArray bank(32, '\0');
        bank.replace(0, c.registers.size(), c.registers);
        headset.setRegisters(0x0044, bank);
        EXPECT_EQ(queries.getSerialNumber(kVardel3000), c.serial) << c.registers.constData();
    }
    EXPECT_EQ(model->sent().last().bytes.left(5), QByteArray::fromHex("0420200044"));
}

TEST_F(UpdaterDeviceHeadsets, TheAvneraRequestIsThreeFeatureReports50msApart)
{
    QvSimulatedAvneraHeadset headset;
    headset.setEdition(3);
    const auto model = attach(kAvnera, headset.responder());
    EXPECT_EQ(queries.getDeviceEditionId(kAvnera), "3");
    const QList<QvSimulatedHeadsetModel::Sent> sent = model->sent();
    ASSERT_EQ(sent.size(), 3);
    for (const auto &report : sent) {
        EXPECT_EQ(report.reportType, int(qv::hid::feature));
        EXPECT_EQ(report.reportID, 0xFF);
        EXPECT_EQ(report.bytes.size(), 64);
    }
    EXPECT_EQ(sent[1].at - sent[0].at, std::chrono::milliseconds(50));
    EXPECT_EQ(sent[2].at - sent[1].at, std::chrono::milliseconds(50));
    EXPECT_EQ(sent[0].bytes.left(19), QByteArray::fromHex("ff0a00ff0400000c002ec4107f000060c00100"));
    EXPECT_EQ(sent[1].bytes.left(9), QByteArray::fromHex("ff0a00ff0400000284"));
    EXPECT_EQ(sent[2].bytes.left(12), QByteArray::fromHex("ff0a00fd040000058160c001"));
}

TEST_F(UpdaterDeviceHeadsets, AnAvneraThatNeverMarksItsAnswerGivesZeroAfter1000Reads)
{
    QvSimulatedAvneraHeadset headset;
    headset.setEdition(3);
    headset.setWithoutMarker(true);
    const auto model = attach(kAvnera, headset.responder());
    EXPECT_EQ(QvAvnerasFirmWare(access()).requestEditionIdForProduct(kAvnera), 0);
    EXPECT_EQ(model->reads(), 1000);
}

TEST_F(UpdaterDeviceHeadsets, AHeadsetThatIsNotThereGivesNothingAndLeavesNothingOpen)
{
    QvVardel3000HidFirmWare headset(access());
    EXPECT_EQ(headset.requestEditionIdForProduct(kVardel3000), 0);
    EXPECT_TRUE(headset.requestSerialNumberForProduct(kVardel3000).isNull());
    EXPECT_FALSE(headset.isDeviceConnected());
}

} // namespace
} // namespace QvDeviceQueriesTests

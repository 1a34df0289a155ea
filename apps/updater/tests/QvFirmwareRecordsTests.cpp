// The firmware files' record readers: checksums, the true address range and
// the refusals that keep a file from being flashed.
#include "apps/updater/Firmware/QvConexantImage.h"
#include "apps/updater/Firmware/QvFirmwareRecords.h"
#include "apps/updater/tests/FirmwareFixtures.h"

#include <gtest/gtest.h>

namespace QvFirmwareRecordsTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

TEST(QvFirmwareRecords, ReadsDataRecordsOfBothFormsWithTheTrueAddressRange)
{
    // The first record is not the lowest, and the highest ends 15 bytes past its start.
    const QByteArray text = "S00600004844521B\n" + s1Line(0x2400, pattern(16)) + s1Line(0x2000, pattern(4))
        + s1Line(0x3FF0, pattern(16)) + "S9030000FC\r\n";
    QString error;
    const auto records = QvFirmwareRecords::read(text, &error);
    ASSERT_TRUE(records) << error.toStdString();
    EXPECT_EQ(records->lines().size(), 5u);
    EXPECT_EQ(records->lowestAddress(), 0x2000);
    EXPECT_EQ(records->highestByte(), 0x3FFF);
    EXPECT_FALSE(records->lines().at(0).hasData);
    EXPECT_EQ(records->lines().at(1).address, 0x2400);
    EXPECT_EQ(records->lines().at(1).data, pattern(16));

    const QByteArray hex = intelLine(0x0030, QByteArray::fromHex("02337A")) + intelLine(0, {}, 1);
    const auto intel = QvFirmwareRecords::read(hex, &error);
    ASSERT_TRUE(intel) << error.toStdString();
    EXPECT_EQ(intel->lines().at(0).data, QByteArray::fromHex("02337A"));
    EXPECT_TRUE(intel->lines().at(0).intel);
    EXPECT_FALSE(intel->lines().at(1).hasData);
    EXPECT_EQ(intel->lowestAddress(), 0x0030);
    EXPECT_EQ(intel->highestByte(), 0x0032);
    // Address 0 is an address like any other.
    const auto atZero = QvFirmwareRecords::read(s1Line(0x0000, pattern(2)) + s1Line(0x0200, pattern(2)));
    ASSERT_TRUE(atZero);
    EXPECT_EQ(atZero->lowestAddress(), 0);
    EXPECT_EQ(atZero->highestByte(), 0x0201);
}

TEST(QvFirmwareRecords, RefusesAFileWithOneBadOrUnusableRecord)
{
    QByteArray badChecksum = s1Line(0x2010, pattern(8));
    badChecksum[badChecksum.size() - 2] = badChecksum.at(badChecksum.size() - 2) == '0' ? '1' : '0';
    const struct
    {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"bad S1 checksum", s1Line(0x2000, pattern(8)) + badChecksum},
        {"bad Intel checksum", intelLine(0x0030, QByteArray::fromHex("02337A")).replace("7A", "7B")},
        {"count does not match", QByteArray("S1070000010203F1\n")},
        {"not hex", QByteArray("S1060000XX0203F1\n")},
        {"24-bit address", QByteArray("S2060000000102F6\n")},
        {"past the 16-bit range", s1Line(0xFFFC, pattern(8))},
        {"extended address", intelLine(0, QByteArray::fromHex("0001"), 4)},
        {"not a record", QByteArray("hello\n")},
    };
    for (const auto &[what, text] : cases) {
        QString error;
        EXPECT_FALSE(QvFirmwareRecords::read(text, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }
    const auto good = QvFirmwareRecords::read(s1Line(0x2000, pattern(8)) + "\n");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->hasData());
    const auto empty = QvFirmwareRecords::read("S9030000FC\n");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasData());
}

TEST(QvConexantImage, ParsesS3RecordsUpToTheEnd)
{
    const QByteArray text = "S00600004844521B\n" + s3Line(0x00012A40, pattern(16)) + s3Line(0x00000100, {})
        + s3Line(0x00002000, pattern(40)) + "S70500000000FA\n" + s3Line(0x3000, pattern(4));
    QString error;
    const auto image = QvConexantImage::parse(text, &error);
    ASSERT_TRUE(!image) << "an address over 16 bits is refused";
    EXPECT_TRUE(error.contains(QStringLiteral("16 bits"))) << error.toStdString();

    const QByteArray fits = "S00600004844521B\n" + s3Line(0x00002A40, pattern(16)) + s3Line(0x00000100, {})
        + s3Line(0x00002000, pattern(40)) + "S70500000000FA\n" + s3Line(0x3000, pattern(4));
    const auto parsed = QvConexantImage::parse(fits, &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    ASSERT_EQ(parsed->records().size(), 3u);
    EXPECT_EQ(parsed->records().at(0).address, 0x2A40);
    EXPECT_EQ(parsed->records().at(0).data, pattern(16));
    EXPECT_EQ(parsed->records().at(1).address, 0x0100);
    EXPECT_TRUE(parsed->records().at(1).data.isEmpty());
    EXPECT_EQ(parsed->records().at(2).data, pattern(40));

    QByteArray bad = s3Line(0x2A40, pattern(16));
    bad[bad.size() - 2] = bad.at(bad.size() - 2) == '0' ? '1' : '0';
    EXPECT_FALSE(QvConexantImage::parse(bad));
}

} // namespace
} // namespace QvFirmwareRecordsTests

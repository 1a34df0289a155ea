// The bootloader flasher against the simulated bootloader: the erase range,
// the chunks and their status reads, the check and the leave request, the
// product 57 sequence, and the failures that stop a run.
#include "apps/updater/Firmware/QvFWFileManager.h"
#include "apps/updater/Firmware/QvUpdaterSheath.h"
#include "apps/updater/tests/FirmwareFixtures.h"
#include "platform/foundation/Clock.h"
#include "testing/simdevices/QvSimulatedBootloader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace QvUpdaterSheathTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

constexpr quint16 kVendor = 0x1B1C;

class UpdaterSheath : public ::testing::Test
{
protected:
    void start(quint16 product, const QByteArray &image)
    {
        bootloader = std::make_shared<QvSimulatedBootloader>(product);
        bootloader->attach(usb, kVendor);
        link = std::make_unique<RecordingFlasherDelegate>(usb.findDevice(kVendor, QvSimulatedBootloader::kProductID));
        sheath = std::make_unique<QvUpdaterSheath>(link.get());
        sheath->set_productID(product);
        sheath->set_productName(QStringLiteral("Quorvik Skarn"));
        sheath->set_isConnected(true);
        loaded = sheath->loadImage(image);
    }

    QList<quint16> erasedValues() const
    {
        QList<quint16> values;
        for (const auto &transfer : bootloader->transfers(0x82))
            values.append(transfer.value);
        return values;
    }

    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    qv::usb::SimulatedUsbBackend usb;
    std::shared_ptr<QvSimulatedBootloader> bootloader;
    std::unique_ptr<RecordingFlasherDelegate> link;
    std::unique_ptr<QvUpdaterSheath> sheath;
    bool loaded = false;
};

TEST_F(UpdaterSheath, ErasesEveryPageUpToTheLastByteOfTheHighestRecord)
{
    const struct
    {
        QByteArray image;
        QList<quint16> values;
    } cases[] = {
        // The highest record starts on a page boundary: its page is erased too.
        {s1Line(0x2000, pattern(8)) + s1Line(0x3E00, pattern(16)),
         {0x2000, 0x2200, 0x2400, 0x2600, 0x2800, 0x2A00, 0x2C00, 0x2E00, 0x3000, 0x3200, 0x3400, 0x3600, 0x3800,
          0x3A00, 0x3C00, 0x3E00}},
        // The lowest record comes last; one record of 16 bytes.
        {s1Line(0x3FF0, pattern(16)) + s1Line(0x3C00, pattern(8)), {0x3C00, 0x3E00}},
        {s1Line(0x1000, pattern(4)), {0x1000}},
        // The page starting at 0x1800 is erased from 0x1960.
        {s1Line(0x1800, pattern(4)) + s1Line(0x1A00, pattern(4)), {0x1960, 0x1A00}},
    };
    for (const auto &[image, values] : cases) {
        start(0x0021, image);
        ASSERT_TRUE(loaded);
        (void)sheath->startFlashingProcess();
        EXPECT_EQ(erasedValues(), values);
        QList<quint16> starts;
        for (const auto &transfer : bootloader->transfers(0x82)) {
            starts.append(transfer.index - 511);
            EXPECT_EQ(transfer.length, 0);
        }
        QList<quint16> expected;
        for (quint16 value : values)
            expected.append(value == 0x1960 ? 0x1800 : value);
        EXPECT_EQ(starts, expected) << "index = page start + 511";
    }
}

TEST_F(UpdaterSheath, WritesTheImageInChunksAndEndsWithTheCheckAndTheLeaveRequest)
{
    const QByteArray image = s1Line(0x0100, pattern(16)) + "S9030000FC\n";
    start(0x0021, image);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sheath->startFlashingProcess(), 0);
    const auto chunks = bootloader->transfers(0x81);
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks.at(0).value, 0x0100);
    EXPECT_EQ(chunks.at(0).index, 0x0107);
    EXPECT_EQ(chunks.at(0).length, 8);
    EXPECT_EQ(chunks.at(1).value, 0x0108);
    EXPECT_EQ(chunks.at(1).index, 0x010F);
    EXPECT_EQ(bootloader->flash().mid(0x0100, 16), pattern(16));
    const auto all = bootloader->transfers();
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(all.at(all.size() - 3).request, 0x83);
    EXPECT_EQ(all.at(all.size() - 3).value, 1);
    EXPECT_EQ(all.at(all.size() - 2).request, 0x83);
    EXPECT_EQ(all.at(all.size() - 2).requestType, 0xC0);
    EXPECT_EQ(all.last().request, 0x84);
    EXPECT_EQ(all.last().length, 1);
    EXPECT_TRUE(bootloader->left());
    EXPECT_NEAR(link->total(), 100, 1e-9);
    EXPECT_TRUE(link->finished());
    EXPECT_FALSE(link->cancelled());
    // A status read after every erase and chunk.
    EXPECT_EQ(bootloader->transfers(0x8F).size(), 1 + 2);
}

TEST_F(UpdaterSheath, AStatusThatComesGoodOnTheSecondReadPassesAndAnyFailedChunkFailsTheRun)
{
    start(0x0021, s1Line(0x0100, pattern(16)) + s1Line(0x0110, pattern(8)));
    bootloader->queueStatus({0x00, 0xFF, 0x00});
    EXPECT_EQ(sheath->startFlashingProcess(), 0);
    EXPECT_EQ(bootloader->flash().mid(0x0100, 24), pattern(16) + pattern(8));

    // The first chunk's status stays bad: the run fails although the last chunk is good.
    start(0x0021, s1Line(0x0100, pattern(16)) + s1Line(0x0110, pattern(8)));
    bootloader->queueStatus({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_FALSE(link->finished());
    EXPECT_TRUE(bootloader->transfers(0x83).isEmpty());

    // Transfers failing 5 times in a line.
    start(0x0021, s1Line(0x0100, pattern(16)));
    bootloader->failRequest(0x81, 5);
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_EQ(bootloader->transfers(0x81).size(), 5);
}

TEST_F(UpdaterSheath, AFileWithOneBadChecksumIsNotFlashed)
{
    QByteArray image = s1Line(0x0100, pattern(16)) + s1Line(0x0110, pattern(16));
    image[image.size() - 3] = image.at(image.size() - 3) == '0' ? '1' : '0';
    start(0x0021, image);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(sheath->hasImage());
    EXPECT_TRUE(sheath->imageRefusal().contains(QStringLiteral("checksum")));
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_TRUE(bootloader->transfers().isEmpty());
}

TEST_F(UpdaterSheath, AFailedCheckStartEndsInTheCancellationAndAGoneBootloaderEndsTheRun)
{
    start(0x0021, s1Line(0x0100, pattern(8)));
    bootloader->failRequest(0x83, 1);
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_TRUE(link->cancelled());
    EXPECT_FALSE(link->finished());
    EXPECT_EQ(link->cancelledMarks, 1);

    start(0x0021, s1Line(0x0100, pattern(8)) + s1Line(0x0200, pattern(8)));
    link->present = false;
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_TRUE(link->cancelled());
    EXPECT_EQ(bootloader->transfers(0x81).size(), 1);
    EXPECT_FALSE(sheath->hasImage());

    // Data programmed where nothing was erased fails the image check: no finished report.
    start(0x0021, s1Line(0x1800, pattern(8)));
    EXPECT_EQ(sheath->startFlashingProcess(), QvUpdaterSheath::kIOReturnError);
    EXPECT_FALSE(link->finished());
}

TEST_F(UpdaterSheath, TheProduct57SequenceSendsTheFirstStageAndGathersPages)
{
    QTemporaryDir home;
    qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir().mkpath(QvFWFileManager::codeFolder()));
    QFile stage(QvFWFileManager::codeFolder() + QStringLiteral("57DFUDLL.BIN"));
    ASSERT_TRUE(stage.open(QIODevice::WriteOnly));
    stage.write(pattern(1000, 3));
    stage.close();
    QByteArray image;
    QByteArray data;
    for (int line = 0; line < 20; ++line) {
        image += intelLine(quint16(0x1000 + line * 16), pattern(16, line));
        data += pattern(16, line);
    }
    image += intelLine(0, {}, 1);
    start(57, image);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sheath->startFlashingProcessForTolvane(), 0);
    qunsetenv("QV_APP_SUPPORT_DIR");

    const auto blocks = bootloader->transfers(0x80);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks.at(2).index, 512);
    EXPECT_EQ(bootloader->firstStage(), pattern(1000, 3).left(768));
    // 320 bytes: pages 6, 7 and a last page filled up with 0xFF.
    const auto programmed = bootloader->transfers(0x81);
    ASSERT_EQ(programmed.size(), 3);
    EXPECT_EQ(programmed.at(0).value, 6);
    EXPECT_EQ(programmed.at(2).value, 8);
    EXPECT_EQ(programmed.at(0).length, 128);
    EXPECT_EQ(bootloader->pageImage().left(320), data);
    EXPECT_EQ(bootloader->transfers(0x87).size(), 3);
    EXPECT_EQ(bootloader->transfers().last().request, 0x84);
    EXPECT_EQ(bootloader->transfers().last().length, 0);
    EXPECT_NEAR(link->total(), 100, 1e-9);
    EXPECT_TRUE(link->finished());
}

} // namespace
} // namespace QvUpdaterSheathTests

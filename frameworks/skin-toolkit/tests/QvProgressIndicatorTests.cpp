// Progress and level indicators: the heights their initialisers set, the
// fill against the inner bar and its clip, values handed over from another
// thread, the volume bar's extra length, the labelled bar's text, an empty
// bar at a maximum of 0, and the level indicator's turn.
#include "frameworks/skin-toolkit/Classes/Progress/QvBigProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicatorCell.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvProgressIndicatorWithLabel.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvVolumeProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace QvProgressIndicatorTests {
namespace {

using namespace QvSkinPixels;

using QvProgressIndicatorTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

// Runs what was handed to the main queue.
void land()
{
    QCoreApplication::processEvents();
}

template<class Indicator>
std::unique_ptr<Indicator> madeWithFrame(QRectF frame)
{
    auto indicator = std::make_unique<Indicator>();
    indicator->initWithFrame(frame);
    indicator->setIndeterminate(false);
    indicator->setMinValue(0);
    return indicator;
}

void setValue(QvPlainProgressIndicator &indicator, double value, double maximum)
{
    indicator.setMaxValue(maximum);
    indicator.setDoubleValue(value);
    land();
}

TEST_F(QvProgressIndicatorTest, InitialisersSetTheClassHeightKeepingOriginAndWidth)
{
    struct Row
    {
        const char *className;
        int height;
    };
    // 9.5 points are 10 whole pixels.
    const Row rows[] = {
        {"QvProgressIndicator", 14}, {"QvVolumeProgressIndicator", 10},
        {"QvBigProgressIndicator", 41}, {"QvProgressIndicatorWithLabel", 80},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.className);
        auto fromNib = QvSkinToolkit::createWithCoder<QvPlainProgressIndicator>(
            QString::fromLatin1(row.className), {{QvNibKey::frame, QRectF(5, 6, 200, 20)}});
        ASSERT_TRUE(fromNib);
        EXPECT_EQ(fromNib->geometry(), QRect(5, 6, 200, row.height));
    }
    EXPECT_EQ(madeWithFrame<QvProgressIndicator>({5, 6, 200, 20})->geometry(), QRect(5, 6, 200, 14));
    EXPECT_EQ(madeWithFrame<QvVolumeProgressIndicator>({0, 0, 90, 30})->height(), 10);
    EXPECT_EQ(madeWithFrame<QvBigProgressIndicator>({0, 0, 90, 30})->height(), 41);
    EXPECT_EQ(madeWithFrame<QvProgressIndicatorWithLabel>({0, 0, 90, 30})->height(), 80);
    EXPECT_EQ(QvProgressIndicatorWithLabel().height(), 80);

    EXPECT_FALSE(QvProgressIndicator().usesThreadedAnimation());
    QvBigProgressIndicator big;
    EXPECT_EQ(big.focusRingType(), QvFocusRingType::None);
    EXPECT_TRUE(big.isBezeled());
}

TEST_F(QvProgressIndicatorTest, TheFillCoversTheInnerBarAtTheMaximumAndTheClipCutsWhatIsAbove)
{
    // Bar (1, 1, 198, 12); the default fill goes in (2, 2, 196, 10).
    auto indicator = madeWithFrame<QvProgressIndicator>({0, 0, 200, 20});
    const QColor fill = fixture("ProgressBarFillImage");
    const QColor track = fixture("update_lodgbar");

    struct Row
    {
        double value;
        int lastFilled; // x of the last pixel of the fill on the middle row
    };
    const Row rows[] = {{100, 197}, {150, 197}, {50, 99}, {0, -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        setValue(*indicator, row.value, 100);
        const QImage image = grab(*indicator);
        if (row.lastFilled >= 0) {
            EXPECT_TRUE(near(image.pixelColor(2, 7), fill));
            EXPECT_TRUE(near(image.pixelColor(row.lastFilled, 7), fill));
        }
        EXPECT_TRUE(near(image.pixelColor(row.lastFilled + 1, 7), track));
        EXPECT_TRUE(near(image.pixelColor(1, 7), track));
        // The rounded clip keeps the inner bar's corner clear.
        EXPECT_FALSE(near(image.pixelColor(2, 2), fill));
    }

    // Its own fill image goes into the whole bar in a plain clip; an unset
    // image returns to the rounded default.
    const QColor own = fixture("mic_volume_img");
    indicator->setFillBarImage(QvSkinImage::imageNamed("mic_volume_img", QvImageRole::ProgressFill));
    setValue(*indicator, 100, 100);
    QImage image = grab(*indicator);
    EXPECT_TRUE(near(image.pixelColor(1, 1), own));
    EXPECT_TRUE(near(image.pixelColor(198, 12), own));
    indicator->setFillBarImage(QvSkinImage());
    image = grab(*indicator);
    EXPECT_EQ(count(image, own), 0);
    EXPECT_TRUE(near(image.pixelColor(1, 1), track));
}

TEST_F(QvProgressIndicatorTest, AMaximumOfZeroDrawsAnEmptyBar)
{
    auto indicator = madeWithFrame<QvProgressIndicator>({0, 0, 200, 20});
    auto big = madeWithFrame<QvBigProgressIndicator>({0, 0, 200, 20});
    auto labelled = madeWithFrame<QvProgressIndicatorWithLabel>({0, 0, 200, 20});
    auto volume = madeWithFrame<QvVolumeProgressIndicator>({0, 0, 200, 20});
    for (QvPlainProgressIndicator *bar : {static_cast<QvPlainProgressIndicator *>(indicator.get()),
                                          static_cast<QvPlainProgressIndicator *>(big.get()),
                                          static_cast<QvPlainProgressIndicator *>(labelled.get()),
                                          static_cast<QvPlainProgressIndicator *>(volume.get())})
        setValue(*bar, 5, 0);
    EXPECT_EQ(count(grab(*indicator), fixture("ProgressBarFillImage")), 0);
    EXPECT_EQ(count(grab(*volume), fixture("mic_volume_img")), 0);
    EXPECT_EQ(count(grab(*big), fixture("bigProgressbarFillImage")), 0);
    EXPECT_EQ(count(grab(*labelled), QColor(0, 255, 0)), 0);
    EXPECT_EQ(labelled->labelText(), "Installing 0%");
    EXPECT_EQ(QvPlainProgressIndicator::fillWidth(5, 0, 100), 0.0);
    EXPECT_EQ(QvPlainProgressIndicator::fillWidth(0, 0, 100), 0.0);
}

TEST_F(QvProgressIndicatorTest, AValueFromAnotherThreadLandsOnTheMainThreadAfterALaterMaximum)
{
    auto indicator = madeWithFrame<QvProgressIndicator>({0, 0, 200, 20});
    indicator->setMaxValue(100);
    std::thread worker([&] { indicator->setDoubleValue(40); });
    worker.join();
    // Not yet: the main thread has not run the hand-off.
    EXPECT_EQ(indicator->doubleValue(), 0.0);
    indicator->setMaxValue(80);
    land();
    EXPECT_EQ(indicator->doubleValue(), 40.0);
    // 40 of 80: half of the 196 inner points.
    const QImage image = grab(*indicator);
    EXPECT_TRUE(near(image.pixelColor(99, 7), fixture("ProgressBarFillImage")));
    EXPECT_TRUE(near(image.pixelColor(101, 7), fixture("update_lodgbar")));

    // The siblings hand their values over as well, and a hand-off to an
    // indicator that is gone does nothing.
    auto labelled = madeWithFrame<QvProgressIndicatorWithLabel>({0, 0, 200, 20});
    auto volume = madeWithFrame<QvVolumeProgressIndicator>({0, 0, 200, 20});
    std::thread second([&] {
        labelled->setDoubleValue(30);
        volume->setDoubleValue(3);
    });
    second.join();
    EXPECT_EQ(labelled->doubleValue(), 0.0);
    volume.reset();
    land();
    EXPECT_EQ(labelled->doubleValue(), 30.0);
}

TEST_F(QvProgressIndicatorTest, TheVolumeBarIsEmptyAtZeroAndSevenPointsLongerAboveIt)
{
    // Bar (1, 1, 198, 8), the default fill in (1.8, 2, 196.4, 6).
    auto volume = madeWithFrame<QvVolumeProgressIndicator>({0, 0, 200, 20});
    const QColor fill = fixture("mic_volume_img");
    setValue(*volume, 0, 100);
    EXPECT_EQ(count(grab(*volume), fill), 0);
    // 10 %: floor(19.64) = 19, plus 7: the fill ends at x 1.8 + 26.
    setValue(*volume, 10, 100);
    QImage image = grab(*volume);
    EXPECT_TRUE(near(image.pixelColor(3, 4), fill));
    EXPECT_TRUE(near(image.pixelColor(26, 4), fill));
    EXPECT_FALSE(near(image.pixelColor(28, 4), fill));
    // At the maximum the clip keeps the extra inside the bar.
    setValue(*volume, 100, 100);
    image = grab(*volume);
    EXPECT_TRUE(near(image.pixelColor(197, 4), fill));
    EXPECT_FALSE(near(image.pixelColor(198, 4), fill));
}

TEST_F(QvProgressIndicatorTest, TheBigBarIsOutlinedAndFilledTwoPointsInside)
{
    auto big = madeWithFrame<QvBigProgressIndicator>({0, 0, 200, 20});
    setValue(*big, 100, 100);
    const QImage image = grab(*big);
    const QColor fill = fixture("bigProgressbarFillImage");
    EXPECT_TRUE(near(image.pixelColor(3, 20), fill));
    EXPECT_TRUE(near(image.pixelColor(196, 37), fill));
    EXPECT_FALSE(near(image.pixelColor(2, 20), fill));
    // The half-point outline along x 1 covers part of each pixel.
    const QColor outline = grabWithoutBackground(*big).pixelColor(1, 20);
    EXPECT_GT(outline.alpha(), 40);
    EXPECT_NEAR(outline.red(), 50, 6);
    EXPECT_NEAR(outline.blue(), 50, 6);
}

TEST_F(QvProgressIndicatorTest, TheLabelledBarReadsTheTruncatedPercentage)
{
    auto labelled = madeWithFrame<QvProgressIndicatorWithLabel>({0, 0, 200, 20});
    struct Row
    {
        double value;
        double maximum;
        const char *text;
    };
    const Row rows[] = {{30, 40, "Installing 75%"}, {45.5, 100, "Installing 45%"}, {100, 100, "Installing 100%"},
                        {-3, 100, "Installing 0%"}};
    for (const Row &row : rows) {
        labelled->setMaxValue(row.maximum);
        labelled->setDoubleValue(row.value);
        land();
        EXPECT_EQ(labelled->labelText(), row.text);
    }
    setValue(*labelled, 30, 40);
    const QImage image = grab(*labelled);
    // White text between y 30 and the bar, a green fill in the bar (60 ... 80).
    EXPECT_GT(count(image, QColor(255, 255, 255), QRect(50, 30, 100, 16), 60), 10);
    EXPECT_GT(count(image, QColor(0, 255, 0), QRect(0, 62, 200, 16)), 500);
    EXPECT_EQ(count(image, QColor(0, 255, 0), QRect(150, 62, 45, 16)), 0);
}

TEST_F(QvProgressIndicatorTest, TheLevelIndicatorFromANibGrowsTurnsAndFillsFromTheBottom)
{
    auto level = QvSkinToolkit::createWithCoder<QvOTFLevelIndicator>("QvOTFLevelIndicator",
                                                                      {{QvNibKey::frame, QRectF(10, 10, 100, 20)}});
    ASSERT_TRUE(level);
    // 20 + 45 high, then turned: 65 wide and 100 high.
    EXPECT_EQ(level->geometry(), QRect(10, 10, 65, 100));
    EXPECT_EQ(level->frameRotation(), 90.0);
    auto *cell = dynamic_cast<QvOTFLevelIndicatorCell *>(level->cell());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->image().name(), "OTFLevelStepImage");
    EXPECT_EQ(cell->controlSize(), QvControlSize::Regular);

    level->setMaxValue(10);
    level->setDoubleValue(3);
    const QImage image = grab(*level);
    const QColor step = fixture("OTFLevelStepImage");
    EXPECT_TRUE(near(image.pixelColor(30, 95), step));
    EXPECT_TRUE(near(image.pixelColor(30, 72), step));
    EXPECT_FALSE(near(image.pixelColor(30, 65), step));
    EXPECT_FALSE(near(image.pixelColor(30, 5), step));
}

} // namespace
} // namespace QvProgressIndicatorTests

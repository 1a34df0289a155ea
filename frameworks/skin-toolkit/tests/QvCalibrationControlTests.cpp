// The calibration dial: regions found by colour, clicks idle and while
// calibrating, steps from keys and the wheel within the channel's limits,
// and its turned drawing.
#include "frameworks/skin-toolkit/Classes/View/QvCalibrationControl.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <numbers>

namespace QvCalibrationControlTests {
namespace {

using namespace QvSkinPixels;

using QvCalibrationControlTest = QvSkinTest;

const QColor kFrontLeft(200, 30, 30);
const QColor kFrontRight(30, 200, 30);
const QColor kSideRight(30, 30, 200);

class DialRecorder final : public QvCalibrationControlDelegate
{
public:
    DialRecorder()
        : QvCalibrationControlDelegate({"applyNewRadianAngle", "mouseLeftClickWithSender"})
    {
    }
    void applyNewRadianAngle(double angle, int channel) override { angles.push_back({angle, channel}); }
    void mouseLeftClickWithSender(QvCalibrationControl *, const QString &hex) override { clicks << hex; }
    std::vector<std::pair<double, int>> angles;
    QStringList clicks;
};

// A 100 by 100 dial, woken from its nib, with seven channels at the centre
// and a hot-spot image painted in the dial's own coordinates (y up):
// front left up and left of the centre, front right up and right, side
// right at the right.
struct Dial
{
    Dial()
    {
        auto object = QvSkinToolkit::create("QvCalibrationControl");
        control.reset(static_cast<QvCalibrationControl *>(object.release()));
        control->resize(100, 100);
        control->awakeFromNib();
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        paint(image, QRect(60, 50, 40, 50), kFrontLeft);
        paint(image, QRect(60, 0, 40, 50), kFrontRight);
        paint(image, QRect(30, 0, 30, 30), kSideRight);
        control->setHotSpotImage(image);
        control->setHotSpotDict(dict(kFrontLeft, kFrontRight));
        for (int i = 0; i < 7; ++i) {
            auto channel = std::make_shared<QvChannelCalibration>();
            channel->mChannel = i;
            channel->mAngleMinimum = -1.0f;
            channel->mAngleMaximum = 1.0f;
            channel->mPositionControlRect = QRectF(45, 45, 10, 10);
            channel->mRadiusControlRect = QRectF(0, 0, 80, 80);
            channel->mAngleControlRect = QRectF(0, 0, 4, 4);
            channel->mShouldDrawTick = false;
            channels.append(channel);
        }
        control->setChannelList(channels, 10, 80, 4, 0, {});
        control->setCalibrationControlDelegate(&recorder);
    }
    // Fills the pixels of a rectangle of dial coordinates (u right, v up).
    static void paint(QImage &image, QRect area, const QColor &color)
    {
        for (int u = area.left(); u <= area.right(); ++u) {
            for (int v = area.top(); v <= area.bottom(); ++v)
                image.setPixelColor(u, image.height() - 1 - v, color);
        }
    }
    static QVariantMap dict(const QColor &frontLeft, const QColor &frontRight, const QString &sideRight = "#1E1EC8")
    {
        const auto entry = [](const QString &hex) { return QVariantMap {{"value", hex}}; };
        return {{"FL_InnerColor", entry(frontLeft.name().toUpper())},
                {"FR_InnerColor", entry(frontRight.name().toUpper())},
                {"SR_InnerColor", entry(sideRight)}};
    }
    // The widget point of a dial point.
    [[nodiscard]] QPointF at(qreal u, qreal v) const { return control->controlToView().map(QPointF(u, v)); }
    void moveTo(qreal u, qreal v) const { control->mouseMoved(at(u, v)); }
    void click(qreal u, qreal v) const
    {
        moveTo(u, v);
        control->mouseDown(at(u, v));
        control->mouseUp(at(u, v));
    }

    std::unique_ptr<QvCalibrationControl> control;
    QList<QvCalibrationControl::Channel> channels;
    DialRecorder recorder;
};

TEST_F(QvCalibrationControlTest, AwakeTheDialIsTurnedSoAngleZeroPointsUpAndPositiveAnglesLeft)
{
    Dial dial;
    EXPECT_EQ(dial.control->mCurrentChannelCalibrated(), -1);
    EXPECT_EQ(dial.control->hotSpotHexStr(), "#000000");
    EXPECT_EQ(dial.at(90, 50), QPointF(50, 10));  // along x: up
    EXPECT_EQ(dial.at(50, 90), QPointF(10, 50));  // along y: left

    dial.moveTo(90, 50);
    EXPECT_NEAR(dial.control->mouseAngle(), 0.0, 1e-6);
    dial.moveTo(50, 90);
    EXPECT_NEAR(dial.control->mouseAngle(), std::numbers::pi / 2, 1e-6);

    dial.channels[0]->mShouldDrawTick = true;
    dial.channels[0]->mAngle = 0.0f;
    QImage image = grabWithoutBackground(*dial.control);
    EXPECT_GT(count(image, QColor(255, 128, 0), QRect(45, 0, 10, 40), 40), 10);
    EXPECT_EQ(count(image, QColor(255, 128, 0), QRect(45, 60, 10, 40), 40), 0);
    dial.channels[0]->mAngle = static_cast<float>(std::numbers::pi / 2);
    dial.control->setCalibrated(true, 0);
    image = grabWithoutBackground(*dial.control);
    EXPECT_GT(count(image, QColor(127, 84, 0), QRect(0, 45, 40, 10), 40), 10);
    EXPECT_EQ(count(image, QColor(127, 84, 0), QRect(45, 0, 10, 40), 40), 0);
}

TEST_F(QvCalibrationControlTest, IdleAClickOnARegionIsReportedWithItsColour)
{
    Dial dial;
    dial.control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dial.control.get()));
    QTest::mousePress(dial.control.get(), Qt::LeftButton, {}, dial.at(80, 80).toPoint());
    QTest::mouseRelease(dial.control.get(), Qt::LeftButton, {}, dial.at(80, 80).toPoint());
    EXPECT_EQ(dial.recorder.clicks, QStringList({"#C81E1E"}));
    EXPECT_TRUE(dial.control->mouseDownHex().isNull());
    EXPECT_TRUE(dial.recorder.angles.empty());

    // Released on another region, or with an index other than -1: no report.
    dial.control->mouseDown(dial.at(80, 80));
    dial.control->mouseUp(dial.at(80, 20));
    dial.control->setMCurrentChannelCalibrated(-2);
    dial.click(80, 80);
    EXPECT_EQ(dial.recorder.clicks.size(), 1);
}

TEST_F(QvCalibrationControlTest, ARegionMatchesWithinTenInEveryComponent)
{
    Dial dial;
    dial.control->setMCurrentChannelCalibrated(5);
    struct Case
    {
        QColor listed;
        bool matches;
    };
    const Case cases[] = {
        {QColor(210, 40, 20), true},
        {QColor(190, 20, 40), true},
        {QColor(211, 30, 30), false},
        {QColor(200, 19, 30), false},
    };
    for (const Case &c : cases) {
        dial.control->setHotSpotDict(Dial::dict(c.listed, kFrontRight));
        dial.moveTo(80, 80);
        EXPECT_EQ(dial.control->shouldHandleMouse(), c.matches) << c.listed.name().toStdString();
    }
    // Values not in hex form never match, and nothing breaks.
    QVariantMap odd = Dial::dict(kFrontLeft, kFrontRight);
    odd["FL_InnerColor"] = QVariantMap {{"value", "#C8"}};
    odd["AA_first"] = QVariantMap {{"value", "red"}};
    dial.control->setHotSpotDict(odd);
    EXPECT_FALSE(dial.control->shouldHandleMouse());
}

TEST_F(QvCalibrationControlTest, WhileCalibratingClicksSetTheCurrentChannelWithinItsLimits)
{
    Dial dial;
    dial.control->setMCurrentChannelCalibrated(6);
    dial.moveTo(80, 20); // front right, not the centre's region
    EXPECT_FALSE(dial.control->shouldHandleMouse());
    dial.click(80, 20);
    EXPECT_TRUE(dial.recorder.angles.empty());
    EXPECT_TRUE(dial.recorder.clicks.isEmpty());
    EXPECT_EQ(dial.control->mouseDownHex(), "#1EC81E");
    for (const auto &channel : dial.channels)
        EXPECT_EQ(channel->mAngle, 0.0f);

    // Front left at 45 degrees: rounded to hundredths.
    dial.control->setMCurrentChannelCalibrated(5);
    dial.click(80, 80);
    ASSERT_EQ(dial.recorder.angles.size(), 1u);
    EXPECT_FLOAT_EQ(dial.channels[5]->mAngle, 0.79f);
    EXPECT_EQ(dial.recorder.angles[0].second, 5);
    EXPECT_TRUE(dial.recorder.clicks.isEmpty());

    // Outside the limits: the nearest limit is stored and reported.
    dial.channels[5]->mAngleMinimum = 0.1f;
    dial.channels[5]->mAngleMaximum = 0.2f;
    dial.click(80, 80);
    EXPECT_FLOAT_EQ(dial.channels[5]->mAngle, 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(dial.recorder.angles.back().first), 0.2f);
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

TEST_F(QvCalibrationControlTest, KeysAndTheWheelStepTheCurrentChannel)
{
    Dial dial;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    double out = 99;
    EXPECT_FALSE(dial.control->calibrationKeyDown(&up, &out)); // idle
    EXPECT_EQ(out, 99);

    dial.control->setMCurrentChannelCalibrated(1);
    EXPECT_TRUE(dial.control->calibrationKeyDown(&up, &out));
    EXPECT_EQ(out, 0.5);
    EXPECT_NEAR(degrees(dial.channels[1]->mAngle), 0.5, 1e-4);
    dial.control->setMCurrentChannelCalibrated(4);
    EXPECT_TRUE(dial.control->calibrationKeyDown(&up, &out));
    EXPECT_EQ(out, -0.5);
    EXPECT_NEAR(degrees(dial.channels[4]->mAngle), -0.5, 1e-4);

    out = 99;
    EXPECT_FALSE(dial.control->calibrationKeyDown(&other, &out));
    EXPECT_EQ(out, 99);

    // A zero vertical delta steps like the down arrow; a trackpad phase is refused.
    dial.control->setMCurrentChannelCalibrated(1);
    QWheelEvent flat(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    EXPECT_TRUE(dial.control->calibrationScrollWheel(&flat, &out));
    EXPECT_EQ(out, -0.5);
    EXPECT_NEAR(dial.channels[1]->mAngle, 0.0, 1e-6);
    QWheelEvent gesture(QPointF(5, 5), QPointF(5, 5), QPoint(0, 3), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::ScrollMomentum, false);
    out = 99;
    EXPECT_FALSE(dial.control->calibrationScrollWheel(&gesture, &out));
    EXPECT_EQ(out, 99);
    QWheelEvent wheelUp(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    EXPECT_TRUE(dial.control->calibrationScrollWheel(&wheelUp, &out));
    EXPECT_EQ(out, 0.5);

    // An allowed step may pass the limit; the next is refused and writes nothing.
    auto &channel = *dial.channels[1];
    channel.mAngle = static_cast<float>(channel.mAngleMaximum - QvCalibrationControl::degreesToRadians(0.2));
    EXPECT_TRUE(dial.control->calibrationKeyDown(&up, &out));
    EXPECT_NEAR(degrees(channel.mAngle - channel.mAngleMaximum), 0.3, 1e-3);
    out = 99;
    EXPECT_TRUE(dial.control->calibrationKeyDown(&up, &out));
    EXPECT_EQ(out, 99);

    // A current index outside the channel list counts as none.
    dial.control->setMCurrentChannelCalibrated(9);
    EXPECT_FALSE(dial.control->calibrationKeyDown(&up, &out));
    EXPECT_FALSE(dial.control->calibrationScrollWheel(&wheelUp, &out));
    EXPECT_FALSE(dial.control->shouldHandleMouse());
    (void)grabWithoutBackground(*dial.control);
}

TEST_F(QvCalibrationControlTest, TicksAtTheCurrentChannelsDefaultAngleAreHiddenAndOutOfRangeIndexesIgnored)
{
    Dial dial;
    for (int i = 0; i < 7; ++i)
        dial.control->setDrawState(true, i);
    dial.control->setDrawState(false, 7);
    dial.control->setDrawState(false, -1);
    for (const auto &channel : dial.channels)
        EXPECT_TRUE(channel->mShouldDrawTick);
    for (int i = 1; i < 7; ++i)
        dial.control->setDrawState(false, i);

    // Channel 0 points up at 0; channel 2's default is 0 degrees.
    dial.control->setChannelList(dial.channels, 10, 80, 4, 0, {90, 90, 0});
    dial.control->setMCurrentChannelCalibrated(2);
    const QRect above(45, 0, 10, 40);
    EXPECT_EQ(count(grabWithoutBackground(*dial.control), QColor(255, 128, 0), above, 40), 0);
    dial.control->setMCurrentChannelCalibrated(1);
    EXPECT_GT(count(grabWithoutBackground(*dial.control), QColor(255, 128, 0), above, 40), 10);
    // A default list without the current channel's entry hides nothing.
    dial.control->setMCurrentChannelCalibrated(5);
    EXPECT_GT(count(grabWithoutBackground(*dial.control), QColor(255, 128, 0), above, 40), 10);

    // Without a main channel the angle and position setters act on nothing.
    dial.control->setAngle(1.0f);
    EXPECT_EQ(dial.control->angle(), 0.0f);
    dial.control->setPositionX(50);
    dial.control->setRadius(500);
    EXPECT_FLOAT_EQ(dial.control->positionX(), 0.5f);
    EXPECT_FLOAT_EQ(dial.control->radius(), 1.0f);
}

} // namespace
} // namespace QvCalibrationControlTests

// The single-value sliders: nib growth, ticks and number labels, the knob
// text while dragging, the reports to the delegate, the dial's pointer, the
// vertical labels and the transparency slider's bar pieces.
#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvColorSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvSliderTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QSignalSpy>

namespace QvSingleValueSliderTests {
namespace {

using namespace QvSliderTesting;

using QvSingleValueSliderTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

template<class Protocol, class Control>
class Recorder final : public Protocol
{
public:
    Recorder()
        : Protocol({"sliderMovedWithValue", "sliderValueChanged"})
    {
    }
    void sliderMovedWithValue(double v, Control *s) override
    {
        calls << QString("moved %1").arg(v);
        sender = s;
    }
    void sliderValueChanged(double v, Control *s) override
    {
        calls << QString("changed %1").arg(v);
        sender = s;
    }
    QStringList calls;
    Control *sender = nullptr;
};

QVariantMap horizontalNib(const char *cellClass, double minimum, double maximum, int ticks, double value)
{
    return {{"frame", QRectF(0, 0, 240, 21)}, {"cellClass", cellClass}, {"minValue", minimum},
            {"maxValue", maximum}, {"numberOfTickMarks", ticks}, {"doubleValue", value}};
}

TEST_F(QvSingleValueSliderTest, NibMadeSlidersGrowForTheirLabelsAndKnobs)
{
    const QVariantMap nib {{"frame", QRectF(4, 6, 200, 30)}};
    EXPECT_EQ(fromNib<QvSlider>("QvSlider", nib)->geometry(), QRect(4, 6, 200, 80));
    EXPECT_EQ(fromNib<QvPrismelSlider>("QvPrismelSlider", nib)->geometry(), QRect(4, 6, 200, 100));
    EXPECT_EQ(fromNib<QvCircularSlider>("QvCircularSlider", nib)->geometry(), QRect(4, 6, 200, 80));
    EXPECT_EQ(fromNib<QvTransparencySlider>("QvTransparencySlider", nib)->geometry(), QRect(4, 6, 200, 40));
    EXPECT_EQ(fromNib<QvVerticalSlider>("QvVerticalSlider", {{"frame", QRectF(4, 6, 30, 200)}})->geometry(),
              QRect(4, 6, 80, 200));
    // Each control starts with its own cell; the cell's defaults.
    auto slider = fromNib<QvSlider>("QvSlider", nib);
    auto *cell = dynamic_cast<QvSliderCell *>(slider->cell());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->hasNumberLabels());
    EXPECT_TRUE(cell->hasDisplayValueLabels());
    EXPECT_FALSE(cell->displayTickMarks());
    EXPECT_EQ(cell->displayValueLocation(), 0);
    EXPECT_EQ(cell->tickMarkPosition(), QvTickMarkPosition::Above);
    EXPECT_FALSE(cell->isTracking());
    slider->setShowNumberLabels(false);
    slider->setShowDisplayValueLabels(false);
    slider->setDisplayValueLocation(2);
    EXPECT_FALSE(cell->hasNumberLabels());
    EXPECT_FALSE(cell->hasDisplayValueLabels());
    EXPECT_EQ(cell->displayValueLocation(), 2);
    EXPECT_NE(dynamic_cast<QvCircularSliderCell *>(QvCircularSlider().cell()), nullptr);
}

// The columns holding pixels near the colour, in runs (one run per label).
int runsOfColumns(const QImage &image, const QColor &colour, QRect area)
{
    int runs = 0;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        const bool hit = countDrawn(image, colour, QRect(x, area.top(), 1, area.height()), 40) > 0;
        runs += hit && !inRun ? 1 : 0;
        inRun = hit;
    }
    return runs;
}

TEST_F(QvSingleValueSliderTest, FiveTicksDrawThreeTickImagesAndFiveNumbersCountedFromOneOnlyAtAMinimumOfOne)
{
    const QColor grey = QvSkinColors::srgb(150, 150, 150);
    QImage labels[3];
    const double minimums[] = {1.0, 0.0, 0.5};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(minimums[i]);
        auto slider = fromNib<QvSlider>("QvSlider", horizontalNib("QvSliderCell", minimums[i], minimums[i] + 4, 5,
                                                                  minimums[i] + 1.25));
        auto *cell = dynamic_cast<QvSliderCell *>(slider->cell());
        cell->setDisplayTickMarks(true);
        const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
        keep(image, QString("QvSliderCell-min-%1").arg(minimums[i]));
        // The tick images: all but the first and the last.
        for (int t = 0; t < 5; ++t) {
            EXPECT_EQ(cell->rectOfTickMarkAtIndex(t), QRectF()); // to every caller
            const QRectF tick = cell->currentTickRect();
            const QPoint middle(int(tick.center().x()), int(tick.y() + 9 + 3));
            const QRect around(middle.x() - 1, middle.y() - 1, 3, 3);
            EXPECT_EQ(countDrawn(image, fixture("tickmark"), around, 40) > 0, t != 0 && t != 4) << t;
        }
        const QRect band(0, 55, 240, 16);
        EXPECT_EQ(runsOfColumns(image, grey, band), 5);
        labels[i] = image.copy(band);
    }
    EXPECT_EQ(labels[1], labels[2]);
    EXPECT_NE(labels[0], labels[1]);
}

TEST_F(QvSingleValueSliderTest, AThreeStepDragReportsEachStepAndThenTheFinalValueOnce)
{
    auto slider = fromNib<QvSlider>("QvSlider", horizontalNib("QvSliderCell", 0, 100, 0, 0));
    Recorder<QvSliderDelegate, QvSlider> recorder;
    slider->setSliderDelegate(&recorder);
    slider->show();
    QSignalSpy actions(slider.get(), &QvControl::action);
    drag(*slider, {QPoint(10, 36), QPoint(60, 36), QPoint(120, 36), QPoint(175, 36)});
    ASSERT_EQ(recorder.calls.size(), 4) << recorder.calls.join(", ").toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(recorder.calls[i].startsWith("moved ")) << recorder.calls[i].toStdString();
    EXPECT_EQ(recorder.calls[3], QString("changed %1").arg(slider->doubleValue()));
    EXPECT_EQ(recorder.calls[2], QString("moved %1").arg(slider->doubleValue()));
    EXPECT_EQ(recorder.sender, slider.get());
    EXPECT_NEAR(slider->doubleValue(), 75, 0.01);
    EXPECT_EQ(actions.count(), 3);

    // A plain click reports the final value; keys move by a step, without reports.
    recorder.calls.clear();
    QTest::mouseClick(slider.get(), Qt::LeftButton, {}, QPoint(120, 36));
    EXPECT_EQ(recorder.calls.value(recorder.calls.size() - 1), QString("changed %1").arg(slider->doubleValue()));
    recorder.calls.clear();
    const double before = slider->doubleValue();
    QTest::keyClick(slider.get(), Qt::Key_Left);
    EXPECT_NEAR(slider->doubleValue(), before - 5, 1e-9);
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QvSingleValueSliderTest, ACellInAnotherControlSkipsItsReports)
{
    QvPlainSlider plain;
    plain.setCell(QvSkinToolkit::create<QvCell>("QvColorSliderCell"));
    plain.resize(240, 71);
    plain.show();
    QSignalSpy actions(&plain, &QvControl::action);
    drag(plain, {QPoint(10, 36), QPoint(100, 36)});
    EXPECT_GT(plain.doubleValue(), 0.0);
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(QvSingleValueSliderTest, TheColourKnobShowsItsValueWhileDraggedOnlyWithoutNumberLabels)
{
    auto slider = fromNib<QvSlider>("QvSlider", horizontalNib("QvColorSliderCell", 0, 100, 0, 0));
    slider->show();
    const QColor text = QvSkinColors::srgb(0, 150, 0);
    const QColor knob = fixture("transparency_sliderKnob");
    // Left edge of the text relative to the knob image's, while dragged to x.
    const auto textOffset = [&](int x) {
        int offset = 1000;
        drag(*slider, {QPoint(10, 36), QPoint(x, 36)}, [&] {
            const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
            const QRect k = boxOf(image, knob, {}, 4);
            const QRect t = boxOf(image, text, {}, 60);
            offset = t.isNull() || k.isNull() ? 1000 : t.left() - k.left();
            keep(image, QString("QvColorSliderCell-drag-%1").arg(x));
        });
        return offset;
    };
    EXPECT_EQ(textOffset(int(10 + 0.07 * 220)), 1000); // number labels on: no knob text
    slider->setShowNumberLabels(false);
    const int seven = textOffset(int(std::ceil(10 + 0.07 * 220)));
    EXPECT_EQ(QvSliderDrawing::labelNumber(slider->doubleValue()), 7);
    const int hundred = textOffset(235);
    EXPECT_EQ(slider->doubleValue(), 100);
    // "7" starts 2 right of the knob's edge, "100" 2 left of it (glyph bearings aside).
    EXPECT_GE(seven, 2);
    EXPECT_LE(seven, 4);
    EXPECT_GE(hundred, -2);
    EXPECT_LE(hundred, 0);
    // At rest no knob text.
    EXPECT_EQ(countDrawn(QvSkinPixels::grabWithoutBackground(*slider), text, {}, 60), 0);
}

TEST_F(QvSingleValueSliderTest, TheDialPointsUpAtTheMinimumDownHalfWayAndNotAtAllWhileDisabled)
{
    auto dial = fromNib<QvCircularSlider>("QvCircularSlider",
                                          {{"frame", QRectF(0, 0, 100, 70)}, {"minValue", 0.0}, {"maxValue", 100.0}});
    auto *cell = dynamic_cast<QvCircularSliderCell *>(dial->cell());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->sliderType(), QvSliderType::Circular);
    const QRectF r = cell->dialRectForFrame(QRectF(dial->rect()));
    EXPECT_EQ(r, QRectF(0, 45, 100, 70));
    const QColor grey = QvSkinColors::grayColor();
    const auto pointer = [&](double value) {
        dial->setDoubleValue(value);
        return cell->pointerLine(r);
    };
    const QLineF up = pointer(0);
    EXPECT_LT(up.p1().y(), up.p2().y() - 15);
    EXPECT_NEAR(up.p1().x(), up.p2().x() - 6, 0.01); // the knob's half-width aside
    QImage image = QvSkinPixels::grabWithoutBackground(*dial);
    keep(image, "QvCircularSlider-minimum");
    EXPECT_GT(countDrawn(image, grey, QRect(0, 45, 100, 30), 20), 10);  // above the centre
    EXPECT_EQ(countDrawn(image, grey, QRect(0, 85, 100, 30), 20), 0);
    const QLineF down = pointer(50);
    EXPECT_GT(down.p1().y(), down.p2().y() + 15);
    image = QvSkinPixels::grabWithoutBackground(*dial);
    EXPECT_GT(countDrawn(image, grey, QRect(0, 85, 100, 30), 20), 10);
    dial->setEnabled(false);
    EXPECT_EQ(countDrawn(QvSkinPixels::grabWithoutBackground(*dial), grey, {}, 20), 0);
    EXPECT_GT(countDrawn(QvSkinPixels::grabWithoutBackground(*dial), fixture("circle_x1"), {}, 4), 1000);

    // No range: the pointer stays up, nothing divides by zero.
    dial->setEnabled(true);
    dial->setMaxValue(0);
    const QLineF none = pointer(0);
    EXPECT_EQ(none, up);
    EXPECT_GT(countDrawn(QvSkinPixels::grabWithoutBackground(*dial), grey, QRect(0, 45, 100, 30), 20), 10);
}

TEST_F(QvSingleValueSliderTest, TheDialTracksAroundItsCentreAndReports)
{
    auto dial = fromNib<QvCircularSlider>("QvCircularSlider",
                                          {{"frame", QRectF(0, 0, 100, 70)}, {"minValue", 0.0}, {"maxValue", 100.0}});
    Recorder<QvCircularSliderDelegate, QvCircularSlider> recorder;
    dial->setSliderDelegate(&recorder);
    dial->show();
    // The centre is (50, 80): right of it is a quarter, below it a half.
    drag(*dial, {QPoint(90, 80), QPoint(50, 110)});
    EXPECT_NEAR(dial->doubleValue(), 50, 0.5);
    EXPECT_EQ(recorder.calls, QStringList({QString("moved %1").arg(dial->doubleValue()),
                                           QString("changed %1").arg(dial->doubleValue())}));
}

TEST_F(QvSingleValueSliderTest, VerticalLabelsBelowTenSitOnePointLower)
{
    auto slider = fromNib<QvVerticalSlider>("QvVerticalSlider",
                                            {{"frame", QRectF(0, 0, 30, 240)}, {"minValue", 1.0}, {"maxValue", 12.0},
                                             {"numberOfTickMarks", 12}, {"doubleValue", 3.0}});
    ASSERT_EQ(slider->size(), QSize(80, 240));
    auto *cell = dynamic_cast<QvVerticalSliderCell *>(slider->cell());
    ASSERT_NE(cell, nullptr);
    const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
    keep(image, "QvVerticalSliderCell-labels");
    const QColor grey = QvSkinColors::srgb(150, 150, 150);
    const auto labelTop = [&](int index) {
        (void)cell->rectOfTickMarkAtIndex(index);
        const QRectF tick = cell->currentTickRect();
        const QRect box = boxOf(image, grey, QRect(int(tick.x()) + 28, int(tick.y()) - 14, 30, 18), 40);
        return box.top() - tick.y();
    };
    EXPECT_EQ(labelTop(4), labelTop(11) + 1); // " 5" and "12"
    EXPECT_GT(countDrawn(image, QvSkinColors::greenColor(), {}, 60), 0); // the value's label, 3
    EXPECT_GT(countDrawn(image, fixture("greensliderVertical"), {}, 4), 6 * 200);
    slider->setEnabled(false);
    const QImage disabled = QvSkinPixels::grabWithoutBackground(*slider);
    const QRect barBox = boxOf(disabled, fixture("greensliderVertical"), {}, 4);
    ASSERT_FALSE(barBox.isNull());
    EXPECT_NEAR(disabled.pixelColor(barBox.center()).alphaF(), 0.6, 0.02);
}

class Pieces
{
public:
    QvSkinImage knob = solid(14, 14, Qt::cyan);
    QvSkinImage fill = solid(20, 8, QColor(0, 0, 255));
    QvSkinImage before = solid(20, 8, QColor(255, 0, 0));
    QvSkinImage left = solid(6, 8, QColor(255, 255, 0));
    QvSkinImage right = solid(6, 8, QColor(255, 0, 255));

private:
    static QvSkinImage solid(int w, int h, const QColor &colour)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        return QvSkinImage(image, QvImageRole::Decoration, QStringLiteral("piece"));
    }
};

TEST_F(QvSingleValueSliderTest, TheTransparencyBarDrawsOnlyThePieceOnTheOtherSideOfAnEndKnob)
{
    const Pieces pieces;
    auto slider = QvTransparencySlider::initWithKnobImage(pieces.knob, pieces.fill, pieces.before, pieces.left,
                                                          pieces.right);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->barFillBeforeKnobImage().image(), pieces.before.image()); // handed to the cell
    slider->setMinValue(0);
    slider->setMaxValue(100);
    slider->resize(220, 31);
    const auto grabAt = [&](double value) {
        slider->setDoubleValue(value);
        const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
        keep(image, QString("QvTransparencySlider-%1").arg(value));
        return image;
    };
    const QImage minimum = grabAt(0);
    EXPECT_EQ(countDrawn(minimum, Qt::red, {}, 4), 0);
    EXPECT_EQ(countDrawn(minimum, Qt::yellow, {}, 4), 0);
    EXPECT_GT(countDrawn(minimum, Qt::blue, {}, 4), 100);
    EXPECT_GT(countDrawn(minimum, Qt::magenta, {}, 4), 0);
    const QImage maximum = grabAt(100);
    EXPECT_EQ(countDrawn(maximum, Qt::blue, {}, 4), 0);
    EXPECT_EQ(countDrawn(maximum, Qt::magenta, {}, 4), 0);
    EXPECT_GT(countDrawn(maximum, Qt::red, {}, 4), 100);
    const QImage middle = grabAt(50);
    EXPECT_GT(countDrawn(middle, Qt::red, {}, 4), 50);
    EXPECT_GT(countDrawn(middle, Qt::blue, {}, 4), 50);
    EXPECT_GT(countDrawn(middle, Qt::cyan, {}, 4), 100);
    // The split follows the knob's middle as drawn last.
    auto *cell = slider->transparencyCell();
    EXPECT_EQ(cell->createBeforeKnobRect().right(), cell->currentKnobRect().x() + 7);
    EXPECT_EQ(cell->createAfterKnobRect().x(), cell->currentKnobRect().x() + 7);
}

TEST_F(QvSingleValueSliderTest, TransparencyImagesPairTheirFillsAndTheInitialisersAnswerNoneWithoutImages)
{
    const Pieces pieces;
    EXPECT_EQ(QvTransparencySliderCell::initWithKnobImage(QvSkinImage()), nullptr);
    EXPECT_EQ(QvTransparencySliderCell::initWithKnobImage({}, {}, {}, {}), nullptr);
    EXPECT_EQ(QvTransparencySliderCell::initWithKnobImage({}, {}, {}, {}, {}), nullptr);
    auto four = QvTransparencySliderCell::initWithKnobImage({}, pieces.fill, {}, {});
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->barFillBeforeKnobImage().image(), pieces.fill.image());

    QvTransparencySliderCell only;
    only.setBarFillImage(pieces.fill);
    EXPECT_EQ(only.barFillBeforeKnobImage().image(), pieces.fill.image());
    QvTransparencySliderCell both;
    both.setBarFillBeforeKnobImage(pieces.before);
    both.setBarFillImage(pieces.fill);
    EXPECT_EQ(both.barFillBeforeKnobImage().image(), pieces.before.image());
    EXPECT_EQ(both.barFillImage().image(), pieces.fill.image());

    auto knobOnly = QvTransparencySlider::initWithKnobImage(pieces.knob);
    EXPECT_EQ(knobOnly->knobImage().image(), pieces.knob.image());
    auto fourImages = QvTransparencySlider::initWithKnobImage(pieces.knob, pieces.fill, pieces.left, pieces.right);
    EXPECT_EQ(fourImages->barFillBeforeKnobImage().image(), pieces.fill.image());
    EXPECT_EQ(fourImages->barRightAgeImage().image(), pieces.right.image());

    // A nib's cell of another class is replaced; without images the platform's look.
    auto loaded = fromNib<QvTransparencySlider>(
        "QvTransparencySlider", {{"frame", QRectF(0, 0, 200, 21)}, {"cellClass", "QvSliderCell"}});
    ASSERT_NE(loaded->transparencyCell(), nullptr);
    EXPECT_FALSE(loaded->knobImage().isSet());
    const QImage plain = QvSkinPixels::grabWithoutBackground(*loaded);
    EXPECT_GT(countDrawn(plain, QvSkinColors::lightText(), {}, 4), 100); // the platform's knob
}

TEST_F(QvSingleValueSliderTest, ThePressedKnobShowsWhileThePrismelSliderIsHeld)
{
    auto slider = fromNib<QvPrismelSlider>("QvPrismelSlider", horizontalNib("QvPrismelSliderCell", 0, 4, 5, 2));
    Recorder<QvPrismelSliderDelegate, QvPrismelSlider> recorder;
    slider->setSliderDelegate(&recorder);
    slider->show();
    EXPECT_GT(countDrawn(QvSkinPixels::grabWithoutBackground(*slider), fixture("Slider"), {}, 4), 200);
    bool pressedSeen = false;
    drag(*slider, {QPoint(120, 45), QPoint(160, 45)}, [&] {
        pressedSeen = pressedSeen || countDrawn(QvSkinPixels::grabWithoutBackground(*slider), fixture("Slider_press"), {}, 4) > 200;
    });
    EXPECT_TRUE(pressedSeen);
    EXPECT_EQ(recorder.calls.size(), 2);
    // Nothing but the bar and the knob: no labels.
    const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
    EXPECT_EQ(countDrawn(image, QvSkinColors::srgb(150, 150, 150), {}, 30), 0);
    EXPECT_GT(countDrawn(image, fixture("sliberbar"), {}, 4), 200);
}

class QvSingleValueSliderWithoutImagesTest : public QvSkinTest
{
protected:
    bool withFixtures() const override { return false; }
};

TEST_F(QvSingleValueSliderWithoutImagesTest, WithoutTheirImagesTheSlidersStillDrawTrackAndReport)
{
    struct Case
    {
        const char *className;
        QVariantMap nib;
        std::vector<QPoint> path; // press, moves, release
    };
    const QVariantMap vertical{{"frame", QRectF(0, 0, 30, 240)}, {"minValue", 0.0}, {"maxValue", 100.0},
                               {"doubleValue", 50.0}};
    const QVariantMap dial{{"frame", QRectF(0, 0, 100, 70)}, {"minValue", 0.0}, {"maxValue", 100.0}};
    const Case cases[] = {
        {"QvSlider", horizontalNib("QvSliderCell", 0, 100, 0, 0), {{10, 36}, {90, 36}, {175, 36}}},
        {"QvSlider", horizontalNib("QvColorSliderCell", 0, 100, 0, 0), {{10, 36}, {90, 36}, {175, 36}}},
        {"QvPrismelSlider", horizontalNib("QvPrismelSliderCell", 0, 4, 5, 0), {{10, 45}, {120, 45}, {200, 45}}},
        {"QvTransparencySlider", {{"frame", QRectF(0, 0, 200, 21)}, {"minValue", 0.0}, {"maxValue", 100.0}},
         {{5, 10}, {80, 10}, {150, 10}}},
        {"QvVerticalSlider", vertical, {{15, 120}, {15, 60}, {15, 20}}},
        {"QvCircularSlider", dial, {{90, 80}, {50, 110}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.nib.value("cellClass").toString().toStdString());
        auto slider = fromNib<QvPlainSlider>(c.className, c.nib);
        ASSERT_NE(slider, nullptr);
        slider->show();
        const double before = slider->doubleValue();
        const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        EXPECT_GT(drawn, 50); // a flat bar and knob, not a blank control
        QSignalSpy actions(slider.get(), &QvControl::action);
        QTest::mousePress(slider.get(), Qt::LeftButton, {}, c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i)
            QTest::mouseMove(slider.get(), c.path[i]);
        QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, c.path.back());
        EXPECT_NE(slider->doubleValue(), before);
        EXPECT_GT(actions.count(), 0);
    }
}

} // namespace
} // namespace QvSingleValueSliderTests

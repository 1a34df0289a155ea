// The sensitivity-stage sliders: the model, hit testing and tracking driven
// with the mouse, the delegate reports, and the drawing of knobs and labels
// with the fixture images.
#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvSliderTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QPainter>
#include <QSignalSpy>

namespace QvStageSliderTests {
namespace {

using namespace QvSliderTesting;

using QvStageSliderTest = QvSkinTest;

const char *const kMembers[] = {"QvMultipleHandleSlider", "QvSensitivityStagesSlider", "QvNewSensitivityStagesSlider",
                                "QvNewMultipleHandleSlider"};

// 100 to 16000 DPI in steps of 100; from the nib a 320 by 28 frame becomes
// 300 by 128, so the knob centre runs from x 10 to 290.
const QVariantMap kNib {{"frame", QRectF(0, 0, 320, 28)}, {"minValue", 100.0}, {"maxValue", 16000.0},
                        {"numberOfTickMarks", 160}};

std::unique_ptr<QvStageSlider> member(const char *name)
{
    return fromNib<QvStageSlider>(name, kNib);
}

qreal centreOf(double value)
{
    return 10 + (value - 100) / 15900 * 280;
}

// The fixture's opaque lower (or upper) colour.
QColor solidHalf(const char *name)
{
    for (const QvSkinFixtureImage &image : QvSkinFixtures::images()) {
        if (QLatin1String(image.name) == QLatin1String(name))
            return image.color.alpha() == 0 ? image.bottomColor : image.color;
    }
    return {};
}

// Records every call as text.
template<class Protocol>
class Recorder final : public Protocol
{
public:
    Recorder()
        : Protocol({"xDPIStageValueMovedAtIndex", "yDPIStageValueMovedAtIndex", "xDPIValueChange", "yDPIValueChange",
                    "xDPIValueTracked", "yDPIValueTracked", "addedXSensitivityStage", "removedXSensitivityStage"})
    {
    }
    void xDPIStageValueMovedAtIndex(std::uint64_t i, double v) override { calls << QString("xMoved %1 %2").arg(i).arg(v); }
    void yDPIStageValueMovedAtIndex(std::uint64_t i, double v) override { calls << QString("yMoved %1 %2").arg(i).arg(v); }
    void xDPIValueChange(double v) override { calls << QString("xChange %1").arg(v); }
    void yDPIValueChange(double v) override { calls << QString("yChange %1").arg(v); }
    void xDPIValueTracked(double v) override { calls << QString("xTracked %1").arg(v); }
    void yDPIValueTracked(double v) override { calls << QString("yTracked %1").arg(v); }
    void addedXSensitivityStage(const QVariant &o) override { calls << "added " + o.toString(); }
    void removedXSensitivityStage(const QVariant &o) override { calls << "removed " + o.toString(); }
    QStringList calls;
};

TEST_F(QvStageSliderTest, ANibMadeSliderMovesGrowsAndStartsWithOneStageOf800AndSinglesOf1000)
{
    for (const char *name : kMembers) {
        SCOPED_TRACE(name);
        auto slider = fromNib<QvStageSlider>(name, {{"frame", QRectF(5, 7, 320, 28)}, {"minValue", 100.0},
                                                   {"maxValue", 16000.0}, {"doubleValue", 5000.0}});
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->geometry(), QRect(15, 7, 300, 128));
        QvStageSliderCell *cell = slider->stageCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->doubleValue(), 100.0); // the minimum, whatever the nib says
        EXPECT_TRUE(cell->allowsTickMarkValuesOnly());
        EXPECT_EQ(slider->numberOfStages(), 1u);
        EXPECT_EQ(slider->getSliderStageXValueAtIndex(0), 800);
        EXPECT_EQ(slider->getSliderStageYValueAtIndex(0), 800);
        EXPECT_EQ(slider->getXSensitivity(), 1000);
        EXPECT_EQ(slider->getYSensitivity(), 1000);
        EXPECT_FALSE(cell->showXandYStages());
        EXPECT_FALSE(cell->getShowYSensitivity());
        EXPECT_EQ(cell->indexOfTrackedSliderKnobX(), -1);
        EXPECT_EQ(cell->rectOfTickMarkAtIndex(3), QRectF());
        slider->sizeToFit();
        EXPECT_EQ(slider->size(), QSize(300, 128));
    }
    // Each control starts with its own pair's cell.
    QvNewMultipleHandleSlider plain;
    EXPECT_NE(dynamic_cast<QvNewMultipleHandleSliderCell *>(plain.cell()), nullptr);
    EXPECT_EQ(QvNewMultipleHandleSlider::cellClass(), "QvNewMultipleHandleSliderCell");
}

TEST_F(QvStageSliderTest, TheModelKeepsItsStagesAndBoundsAsTheSettersSay)
{
    for (const char *name : kMembers) {
        SCOPED_TRACE(name);
        auto slider = member(name);
        slider->removeLastSliderKnob();
        EXPECT_EQ(slider->numberOfStages(), 1u);
        slider->addSliderKnobWithValue(400); // below the last stage: takes its value
        EXPECT_EQ(slider->getSliderStageXValueAtIndex(1), 800);
        EXPECT_EQ(slider->getSliderStageYValueAtIndex(1), 800);
        slider->addSliderKnobWithValue(3200);
        for (double v : {1600.0, 6400.0})
            slider->addSliderKnobWithValue(v);
        ASSERT_EQ(slider->numberOfStages(), 5u);
        EXPECT_EQ(slider->getSliderStageXValueAtIndex(slider->numberOfStages()), -1);
        slider->setSliderStageXValueAtIndex(7, 999); // outside: nothing
        slider->setSliderStageXValueAtIndex(0, 20000); // not clamped, not reordered
        EXPECT_EQ(slider->getSliderStageXValueAtIndex(0), 20000);
        slider->setActiveDPIStage(9);
        EXPECT_EQ(slider->getActiveDPIStage(), 4u);
        slider->setActiveDPIStage(2);
        EXPECT_EQ(slider->getActiveDPIStage(), 2u);

        slider->setXSensitivity(50); // below the minimum
        EXPECT_EQ(slider->getXSensitivity(), 1000);
        slider->setYSensitivity(16001);
        EXPECT_EQ(slider->getYSensitivity(), 1000);
        slider->setSensitivity(2400);
        EXPECT_EQ(slider->getXSensitivity(), 2400);
        EXPECT_EQ(slider->getYSensitivity(), 2400);
        slider->setYSensitivity(16000);
        EXPECT_EQ(slider->getYSensitivity(), 16000);

        slider->setShowYSensitivity(true);
        slider->setSliderStageYValueAtIndex(3, 100);
        EXPECT_EQ(slider->getSliderStageYValueAtIndex(3), 100);
        slider->setShowYSensitivity(false);
        for (std::uint64_t i = 0; i < slider->numberOfStages(); ++i)
            EXPECT_EQ(slider->getSliderStageYValueAtIndex(i), slider->getSliderStageXValueAtIndex(i)) << i;
        EXPECT_EQ(slider->getYSensitivity(), 2400);
    }
}

TEST_F(QvStageSliderTest, OnlyTheUnderscoreReportsReachTheDelegateAndOnlyTheMethodsItAnswers)
{
    QvSensitivityStagesSlider slider;
    Recorder<QvSensitivityStagesSliderDelegate> recorder;
    slider._xDPIValueChange(5); // no delegate yet
    slider.setSensitivityStageSliderDelegate(&recorder);
    slider.addSliderKnobWithValue(900); // no report of its own
    slider._addedXSensitivityStage(QString("a"));
    slider._removedXSensitivityStage(QString("b"));
    slider._yDPIStageValueMovedAtIndex(2, 300);
    EXPECT_EQ(recorder.calls, QStringList({"added a", "removed b", "yMoved 2 300"}));

    struct Silent final : QvNewMultipleHandleSliderDelegate
    {
        Silent() : QvNewMultipleHandleSliderDelegate({"yDPIValueTracked"}) {}
        void xDPIValueTracked(double) override { ADD_FAILURE() << "not answered, never called"; }
        void yDPIValueTracked(double v) override { seen = v; }
        double seen = 0;
    } silent;
    QvNewMultipleHandleSlider newest;
    newest.setMultipleSliderDelegate(&silent);
    newest._xDPIValueTracked(10);
    newest._yDPIValueTracked(20);
    EXPECT_EQ(silent.seen, 20);
    {
        Recorder<QvNewMultipleHandleSliderDelegate> gone;
        newest.setMultipleSliderDelegate(&gone);
    }
    newest._xDPIValueTracked(10); // the delegate went away: nothing is called
}

// Three stages 800, 1600 and 3200 in stage mode, split as asked.
std::unique_ptr<QvStageSlider> threeStages(const char *name, bool split)
{
    auto slider = member(name);
    slider->addSliderKnobWithValue(1600);
    slider->addSliderKnobWithValue(3200);
    slider->setShowXandYStages(true);
    slider->setShowYSensitivity(split);
    slider->show();
    return slider;
}

TEST_F(QvStageSliderTest, DraggingAStagePastItsNeighbourStopsThereAndReportsOnceAtTheRelease)
{
    auto slider = threeStages("QvSensitivityStagesSlider", true);
    Recorder<QvSensitivityStagesSliderDelegate> recorder;
    static_cast<QvSensitivityStagesSlider &>(*slider).setSensitivityStageSliderDelegate(&recorder);
    QvStageSliderCell &cell = *slider->stageCell();
    QSignalSpy actions(slider.get(), &QvControl::action);
    const double own = cell.doubleValue();

    const int x1 = int(centreOf(1600));
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(x1, 40));
    EXPECT_EQ(cell.indexOfTrackedSliderKnobX(), 1);
    EXPECT_TRUE(cell.stageKnobX(1)->isTracked());
    EXPECT_EQ(cell.sliderOriginalValue(), own);
    for (int x : {x1 + 40, x1 + 120, x1 + 200}) {
        QTest::mouseMove(slider.get(), QPoint(x, 40));
        EXPECT_LE(cell.doubleValue(), 3200);
    }
    EXPECT_EQ(cell.doubleValue(), 3200);
    EXPECT_TRUE(recorder.calls.isEmpty());
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(x1 + 200, 40));
    EXPECT_EQ(recorder.calls, QStringList({"xMoved 1 3200"}));
    EXPECT_EQ(slider->getSliderStageXValueAtIndex(1), 3200);
    EXPECT_EQ(slider->getSliderStageYValueAtIndex(1), 1600); // split on: Y keeps its own
    EXPECT_EQ(cell.doubleValue(), own);
    EXPECT_EQ(cell.indexOfTrackedSliderKnobX(), -1);
    EXPECT_FALSE(cell.stageKnobX(1)->isTracked());
    EXPECT_GE(actions.count(), 1); // the platform's action goes on beside the delegate

    // The first stage may not pass the second; a release where it started
    // sends nothing.
    recorder.calls.clear();
    const int x0 = int(centreOf(800));
    drag(*slider, {QPoint(x0, 58), QPoint(x0 + 150, 58), QPoint(x0, 58)});
    EXPECT_TRUE(recorder.calls.isEmpty()) << recorder.calls.join(", ").toStdString();
    EXPECT_EQ(slider->getSliderStageXValueAtIndex(0), 800);
    EXPECT_EQ(cell.doubleValue(), own);

    // A Y stage below the line: the Y report.
    const int y2 = int(centreOf(3200));
    drag(*slider, {QPoint(y2, 80), QPoint(y2 + 100, 80)});
    EXPECT_EQ(recorder.calls.size(), 1);
    EXPECT_TRUE(recorder.calls.value(0).startsWith("yMoved 2 ")) << recorder.calls.join(", ").toStdString();
    EXPECT_GT(slider->getSliderStageYValueAtIndex(2), 3200);
    EXPECT_EQ(slider->getSliderStageXValueAtIndex(2), 3200);
}

TEST_F(QvStageSliderTest, TheRowLineAndTheYBandWithoutTheSplitTrackNoKnob)
{
    auto slider = threeStages("QvMultipleHandleSlider", true);
    QvStageSliderCell &cell = *slider->stageCell();
    const qreal line = cell.stageRowLine();
    EXPECT_EQ(line, 2 * 6 + 48 + 1);
    Recorder<QvMultipleHandleSliderDelegate> recorder;
    static_cast<QvMultipleHandleSlider &>(*slider).setMultipleSliderDelegate(&recorder);

    const int x1 = int(centreOf(1600));
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(x1, int(line)));
    EXPECT_EQ(cell.indexOfTrackedSliderKnobX(), -1);
    EXPECT_EQ(cell.indexOfTrackedSliderKnobY(), -1);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(x1, int(line)));

    slider->setShowYSensitivity(false);
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(x1, 90));
    EXPECT_EQ(cell.indexOfTrackedSliderKnobX(), -1);
    EXPECT_EQ(cell.indexOfTrackedSliderKnobY(), -1);
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(x1, 90));
    EXPECT_TRUE(recorder.calls.isEmpty());
    for (std::uint64_t i = 0; i < 3; ++i)
        EXPECT_FALSE(cell.stageKnobX(i)->isTracked());
}

TEST_F(QvStageSliderTest, TheKnobOnTopOfOverlappingStagesIsTheOneTracked)
{
    auto slider = member("QvNewSensitivityStagesSlider");
    slider->addSliderKnobWithValue(800);
    slider->addSliderKnobWithValue(800);
    slider->setShowXandYStages(true);
    slider->show();
    QvStageSliderCell &cell = *slider->stageCell();
    // Left of their right edge, high enough that the probe meets stage 1.
    QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(int(centreOf(800)), 20));
    EXPECT_EQ(cell.indexOfTrackedSliderKnobX(), 2);
    EXPECT_FALSE(cell.stageKnobX(0)->isTracked());
    EXPECT_TRUE(cell.stageKnobX(2)->isTracked());
    EXPECT_TRUE(cell.hasNumberLabels());
    QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(int(centreOf(800)), 20));
    EXPECT_FALSE(cell.hasNumberLabels());
}

TEST_F(QvStageSliderTest, WithoutTheSplitTheEndOfAnXDragGivesTheYStageTheSameValue)
{
    for (const char *name : kMembers) {
        SCOPED_TRACE(name);
        auto slider = threeStages(name, false);
        const int x2 = int(centreOf(3200));
        drag(*slider, {QPoint(x2, 50), QPoint(x2 + 60, 50), QPoint(x2 + 90, 50)});
        const double moved = slider->getSliderStageXValueAtIndex(2);
        EXPECT_GT(moved, 3200);
        EXPECT_EQ(std::fmod(moved, 100.0), 0.0); // snapped to the ticks
        EXPECT_EQ(slider->getSliderStageYValueAtIndex(2), moved);
        EXPECT_EQ(slider->stageCell()->doubleValue(), 100.0);
    }
}

// Sets a recorder of the slider's own protocol as its delegate; answers its calls.
struct AnyRecorder
{
    Recorder<QvMultipleHandleSliderDelegate> multiple;
    Recorder<QvSensitivityStagesSliderDelegate> stages;
    Recorder<QvNewSensitivityStagesSliderDelegate> newStages;
    Recorder<QvNewMultipleHandleSliderDelegate> newMultiple;

    QStringList *attach(QvStageSlider &slider)
    {
        if (auto *s = dynamic_cast<QvMultipleHandleSlider *>(&slider))
            return s->setMultipleSliderDelegate(&multiple), &multiple.calls;
        if (auto *s = dynamic_cast<QvSensitivityStagesSlider *>(&slider))
            return s->setSensitivityStageSliderDelegate(&stages), &stages.calls;
        if (auto *s = dynamic_cast<QvNewSensitivityStagesSlider *>(&slider))
            return s->setSensitivityStageSliderDelegate(&newStages), &newStages.calls;
        if (auto *s = dynamic_cast<QvNewMultipleHandleSlider *>(&slider))
            return s->setMultipleSliderDelegate(&newMultiple), &newMultiple.calls;
        return nullptr;
    }
};

TEST_F(QvStageSliderTest, DraggingASingleKnobCallsTheLiveMethodOnEachRedrawAndTheChangeOnceAtTheRelease)
{
    const struct
    {
        const char *name;
        const char *live; // what each redraw of the dragged knob sends
    } cases[] = {
        {"QvNewMultipleHandleSlider", "xTracked"},
        {"QvSensitivityStagesSlider", "xChange"},
        {"QvNewSensitivityStagesSlider", "xChange"},
        {"QvMultipleHandleSlider", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = member(c.name);
        AnyRecorder recorder;
        QStringList *calls = recorder.attach(*slider);
        ASSERT_NE(calls, nullptr);
        slider->show();
        int redraws = 0;
        const int x = int(centreOf(1000));
        drag(*slider, {QPoint(x, 50), QPoint(x + 30, 50), QPoint(x + 77, 50)}, [&] {
            (void)QvSkinPixels::grab(*slider);
            ++redraws;
        });
        const double final = slider->getXSensitivity();
        EXPECT_GT(final, 1000);
        ASSERT_FALSE(calls->isEmpty());
        const QString change = QString("xChange %1").arg(final);
        EXPECT_EQ(calls->last(), change) << calls->join(", ").toStdString();
        if (!c.live) {
            EXPECT_EQ(*calls, QStringList({change}));
        } else {
            const QStringList live = calls->mid(0, calls->size() - 1);
            EXPECT_GE(live.size(), redraws) << calls->join(", ").toStdString();
            for (const QString &call : live) {
                EXPECT_TRUE(call.startsWith(c.live)) << call.toStdString();
                const double v = call.section(' ', 1).toDouble();
                EXPECT_EQ(v, std::trunc(v)) << call.toStdString();
            }
        }
        EXPECT_EQ(slider->getYSensitivity(), final); // split off: Y follows
        EXPECT_EQ(slider->stageCell()->doubleValue(), 100.0);
    }
}

TEST_F(QvStageSliderTest, SingleKnobBandsLeaveAOnePointGapWithTheMarginOf8)
{
    for (const char *name : kMembers) {
        SCOPED_TRACE(name);
        auto slider = member(name);
        slider->setShowYSensitivity(true);
        slider->show();
        QvStageSliderCell &cell = *slider->stageCell();
        const qreal t1 = cell.singleKnobLine();
        const bool wideMargin = cell.traits().yHitMargin == 8;
        const int x = int(centreOf(1000));
        QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(x, int(t1) + 8));
        EXPECT_FALSE(cell.xSensitivityKnob().isTracked());
        EXPECT_EQ(cell.ySensitivityKnob().isTracked(), !wideMargin);
        QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(x, int(t1) + 8));
        QTest::mousePress(slider.get(), Qt::LeftButton, {}, QPoint(x, int(t1 + 6)));
        EXPECT_TRUE(cell.xSensitivityKnob().isTracked());
        EXPECT_FALSE(cell.ySensitivityKnob().isTracked());
        QTest::mouseRelease(slider.get(), Qt::LeftButton, {}, QPoint(x, int(t1 + 6)));
    }
}

TEST_F(QvStageSliderTest, KeysMoveOnlyTheCellsOwnValue)
{
    auto slider = threeStages("QvSensitivityStagesSlider", true);
    slider->setFocus();
    QTest::keyClick(slider.get(), Qt::Key_Right);
    QTest::keyClick(slider.get(), Qt::Key_Right);
    EXPECT_EQ(slider->stageCell()->doubleValue(), 300);
    QTest::keyClick(slider.get(), Qt::Key_End);
    EXPECT_EQ(slider->stageCell()->doubleValue(), 16000);
    EXPECT_EQ(slider->getSliderStageXValueAtIndex(0), 800);
    EXPECT_EQ(slider->getXSensitivity(), 1000);
}

// The first stage's knob point q for a value, as the drawing places it.
QPointF stagePoint(double value)
{
    const qreal x = centreOf(value) - 10; // the knob rectangle's x
    return QPointF(x - 1, 54 - 100 + 2 * 6 - 5 + 48 + 48 + 2);
}

TEST_F(QvStageSliderTest, AtRestTheFirstStageShowsItsNameAndValueAboveItsKnob)
{
    const QColor white = QvSkinColors::whiteColor();
    const QColor grey = QvSkinColors::grayColor();
    const QColor green = QvSkinColors::greenColor();
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        auto slider = member("QvSensitivityStagesSlider");
        slider->addSliderKnobWithValue(4000);
        slider->setShowXandYStages(true);
        slider->setShowYSensitivity(true);
        slider->setActiveDPIStage(active ? 0 : 1);
        const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
        keep(image, QString("QvSensitivityStagesSlider-first-%1").arg(active ? "active" : "inactive"));
        const QPointF q = stagePoint(800);
        ASSERT_EQ(q, QPointF(11 + (centreOf(800) - 22), 59));
        const QRect nameBand(0, int(q.y() - 49), 40, 12);
        const QRect valueBand(0, int(q.y() - 29), 40, 5); // above the knob's solid half
        const QRect name = boxOf(image, active ? green : white, nameBand, 40);
        const QRect value = boxOf(image, active ? green : grey, valueBand, 30);
        ASSERT_FALSE(name.isNull());
        ASSERT_FALSE(value.isNull());
        EXPECT_NEAR(name.left(), q.x() + 5, 2);   // "X1" (glyph bearings aside)
        EXPECT_NEAR(value.left(), q.x() + 2, 2);  // "800", 3 right of a four-digit value
        EXPECT_EQ(boxOf(image, active ? white : green, nameBand, 40), QRect());
        // The knob: the active one's image, else the plain one (its solid lower half).
        const QColor knobHalf = solidHalf(active ? "DPIstage_x_slider_ON" : "xKnobTransparent");
        const QRect drawn = boxOf(image, knobHalf, QRect(0, 0, 40, 64), 4);
        EXPECT_EQ(drawn.bottom(), int(q.y()) - 1);
        EXPECT_NEAR(drawn.left(), q.x(), 1);
        // Both rows' stage 1 is the active one's colour, stage 2 not.
        EXPECT_EQ(countDrawn(image, solidHalf("DPIstage_y_slider_ON"), QRect(0, 64, 30, 64), 4) > 0, active);
        EXPECT_GT(countDrawn(image, solidHalf("yKnobTransparent"), {}, 4), 0);
    }
}

TEST_F(QvStageSliderTest, WithoutTheSplitNoYRowMarkerOrKnobIsDrawnAndTheNamesAreNumbers)
{
    auto slider = member("QvMultipleHandleSlider");
    slider->addSliderKnobWithValue(4000);
    slider->setShowXandYStages(true);
    slider->setActiveDPIStage(1);
    QImage image = QvSkinPixels::grabWithoutBackground(*slider);
    keep(image, "QvMultipleHandleSlider-unsplit");
    for (const char *y : {"yKnobTransparent", "DPIstage_y_slider_ON", "disabledYSensitivityTransparentImage"})
        EXPECT_EQ(countDrawn(image, solidHalf(y), {}, 4), 0) << y;
    EXPECT_GT(countDrawn(image, solidHalf("disabledXSensitivityTransparentImage"), {}, 4), 0);
    EXPECT_EQ(countDrawn(image, QvSkinColors::whiteColor(), QRect(0, 64, 300, 64), 40), 0); // no Y names
    // " 1" is a blank and a one: its ink starts further right than "X1"'s.
    const QPointF q = stagePoint(800);
    const QRect nameBand(0, int(q.y() - 49), 40, 12);
    const QRect unsplitName = boxOf(image, QvSkinColors::whiteColor(), nameBand, 40);
    slider->setShowYSensitivity(true);
    image = QvSkinPixels::grabWithoutBackground(*slider);
    const QRect splitName = boxOf(image, QvSkinColors::whiteColor(), nameBand, 40);
    EXPECT_GT(unsplitName.left(), splitName.left() + 2);
    EXPECT_GT(countDrawn(image, solidHalf("yKnobTransparent"), {}, 4), 0);
}

TEST_F(QvStageSliderTest, ANewCellAtRestPrintsNoSingleValueAndTheOthersDo)
{
    const QColor value = QvSkinColors::srgb(0, 150, 0);
    for (const char *name : kMembers) {
        SCOPED_TRACE(name);
        auto slider = member(name);
        slider->setSensitivity(5000);
        const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
        const bool printed = countDrawn(image, value, {}, 40) > 0;
        EXPECT_EQ(printed, !slider->stageCell()->traits().numberLabelMode);
        EXPECT_GT(countDrawn(image, solidHalf("sensitivityImageTransparent1"), {}, 4), 0);
    }
}

TEST_F(QvStageSliderTest, LargeAndSmallSingleValuesShiftTheirLabels)
{
    // The label's ink relative to the knob image's left edge: 12000 sits
    // s10k further left than 5000, 950 carries a blank and sits s1k right.
    const QColor value = QvSkinColors::srgb(0, 150, 0);
    for (const char *name : {"QvMultipleHandleSlider", "QvSensitivityStagesSlider"}) {
        SCOPED_TRACE(name);
        auto slider = member(name);
        const QvStageSliderTraits &traits = slider->stageCell()->traits();
        const auto offset = [&](double shown) {
            slider->setSensitivity(shown);
            const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
            keep(image, QString("%1-single-%2").arg(name).arg(shown));
            const QRect knob = boxOf(image, solidHalf("sensitivityImageTransparent1"), {}, 4);
            const QRect label = boxOf(image, value, {}, 40);
            return label.left() - knob.left();
        };
        const int normal = offset(5000);
        EXPECT_NEAR(normal, traits.vx, 1.5);
        EXPECT_NEAR(normal - offset(12000), traits.s10k, 1.0);
        EXPECT_GT(offset(950) - normal, traits.s1k + 1); // the blank, then the shift
    }
}

class QvStageSliderWithoutImagesTest : public QvSkinTest
{
protected:
    bool withFixtures() const override { return false; }
};

TEST_F(QvStageSliderWithoutImagesTest, WithoutItsImagesASliderKeepsItsRowsDrawsFlatKnobsAndStillReports)
{
    auto slider = threeStages("QvSensitivityStagesSlider", true);
    QvStageSliderCell &cell = *slider->stageCell();
    EXPECT_EQ(cell.stageRowLine(), 61); // the nominal sizes: bar 6, stage knobs 48 high
    Recorder<QvSensitivityStagesSliderDelegate> recorder;
    static_cast<QvSensitivityStagesSlider &>(*slider).setSensitivityStageSliderDelegate(&recorder);
    const int x1 = int(centreOf(1600));
    drag(*slider, {QPoint(x1, 40), QPoint(x1 + 30, 40)});
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_TRUE(recorder.calls[0].startsWith("xMoved 1 "));
    const QImage image = QvSkinPixels::grabWithoutBackground(*slider);
    keep(image, "QvSensitivityStagesSlider-flat");
    EXPECT_GT(countDrawn(image, QvSkinColors::lightText(), {}, 10), 200); // the flat knobs
    EXPECT_GT(countDrawn(image, QvSkinColors::greenColor(), {}, 10), 50);  // the active stage
    EXPECT_GT(countDrawn(image, QvSkinColors::whiteColor(), QRect(0, 0, 300, 25), 40), 0); // names stay in view
}

TEST_F(QvStageSliderTest, ADisabledSliderDrawsItsBarFaintAndItsKnobsAndLabelsAsBefore)
{
    auto slider = threeStages("QvNewSensitivityStagesSlider", true);
    const QImage enabled = QvSkinPixels::grabWithoutBackground(*slider);
    slider->setEnabled(false);
    const QImage disabled = QvSkinPixels::grabWithoutBackground(*slider);
    const QColor bar = QvSkinFixtures::colorOf("greenslider");
    const QRect barBox = boxOf(enabled, bar, {}, 4);
    ASSERT_FALSE(barBox.isNull());
    const QPoint inBar(barBox.right() - 3, barBox.center().y());
    EXPECT_EQ(enabled.pixelColor(inBar).alpha(), 255);
    EXPECT_NEAR(disabled.pixelColor(inBar).alphaF(), 0.6, 0.02);
    // Everything but the bar is unchanged.
    int differing = 0;
    for (int y = 0; y < enabled.height(); ++y) {
        for (int x = 0; x < enabled.width(); ++x) {
            if (enabled.pixelColor(x, y) != disabled.pixelColor(x, y) && !barBox.contains(x, y))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace QvStageSliderTests

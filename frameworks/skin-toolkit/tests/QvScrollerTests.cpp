// The skinned scroller: its direction from its bounds, the part rectangles
// with the minimum knob, the drawing without arrows, whole redraws, and a
// scroll area scrolled by dragging the knob.
#include "frameworks/skin-toolkit/Classes/Scroller/QvScroller.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QTest>

namespace QvScrollerTests {
namespace {

using namespace QvSkinPixels;

using QvScrollerTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

std::unique_ptr<QvScroller> scroller(QRectF frame, int maximum, int pageStep, int value)
{
    auto made = std::make_unique<QvScroller>();
    made->initWithFrame(frame);
    made->setRange(0, maximum);
    made->setPageStep(pageStep);
    made->setValue(value);
    return made;
}

TEST_F(QvScrollerTest, TheDirectionIsFixedFromTheBoundsAndTheWidthFromTheSlotImage)
{
    EXPECT_TRUE(scroller({0, 0, 15, 200}, 10, 1, 0)->isVertical());
    EXPECT_FALSE(scroller({0, 0, 200, 15}, 10, 1, 0)->isVertical());
    EXPECT_FALSE(scroller({0, 0, 40, 40}, 10, 1, 0)->isVertical());
    auto fromNib = QvSkinToolkit::createWithCoder<QvScroller>("QvScroller", {{QvNibKey::frame, QRectF(0, 0, 15, 90)}});
    ASSERT_TRUE(fromNib);
    EXPECT_TRUE(fromNib->isVertical());
    EXPECT_EQ(fromNib->orientation(), Qt::Vertical);
    // Fixed: a later frame does not turn it.
    fromNib->resize(300, 15);
    EXPECT_TRUE(fromNib->isVertical());

    // The slot fill image is 11 wide; the caps and fill 6 + 4 + 6 long.
    EXPECT_EQ(QvScroller::scrollerWidth(), 15.0);
    EXPECT_EQ(QvScroller::scrollerWidthForControlSize(QvControlSize::Mini), 15.0);
    EXPECT_EQ(QvScroller::minimumKnobHeight(), 26.0f);
    EXPECT_EQ(QvScroller::minimumKnobWidth(), 26.0f);
}

TEST_F(QvScrollerTest, PartsFollowTheTableWithTheMinimumKnob)
{
    struct Row
    {
        int value;
        QRectF knob;
    };
    // A page of 10 in 1010 would make a 2-point knob: it is 26, and travels 174.
    const Row rows[] = {{0, {0, 0, 15, 26}}, {1000, {0, 174, 15, 26}}, {500, {0, 87, 15, 26}}};
    auto vertical = scroller({0, 0, 15, 200}, 1000, 10, 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        vertical->setValue(row.value);
        const QRectF knob = vertical->rectForPart(QvScrollerPart::Knob);
        EXPECT_EQ(knob, row.knob);
        EXPECT_EQ(vertical->rectForPart(QvScrollerPart::DecrementPage), QRectF(0, 0, 15, knob.y()));
        EXPECT_EQ(vertical->rectForPart(QvScrollerPart::IncrementPage), QRectF(0, knob.bottom(), 15, 200 - knob.bottom()));
        EXPECT_EQ(vertical->drawingRectForPart(QvScrollerPart::Knob), knob);
    }
    EXPECT_EQ(vertical->rectForPart(QvScrollerPart::KnobSlot), QRectF(0, 0, 15, 200));
    EXPECT_EQ(vertical->rectForPart(QvScrollerPart::NoPart), QRectF(0, 0, 15, 200));
    EXPECT_TRUE(vertical->rectForPart(QvScrollerPart::DecrementLine).isNull());
    EXPECT_TRUE(vertical->rectForPart(QvScrollerPart::IncrementLine).isNull());

    // A half page: roundf(0.5 x 200) = 100 long; horizontally the same by x.
    auto horizontal = scroller({0, 0, 200, 15}, 100, 100, 100);
    EXPECT_EQ(horizontal->rectForPart(QvScrollerPart::Knob), QRectF(100, 0, 100, 15));
    EXPECT_EQ(horizontal->rectForPart(QvScrollerPart::DecrementPage), QRectF(0, 0, 100, 15));
    EXPECT_EQ(horizontal->rectForPart(QvScrollerPart::IncrementPage), QRectF(200, 0, 0, 15));
}

TEST_F(QvScrollerTest, TheKnobIsDrawnInThreePartsOverTheTrackOnBlackWithoutArrows)
{
    auto vertical = scroller({0, 0, 15, 200}, 1000, 10, 1000);
    const QImage image = grab(*vertical);
    // Knob 174...200: top cap, fill, bottom cap.
    EXPECT_TRUE(near(image.pixelColor(7, 176), fixture("QvScrollerKnobTop")));
    EXPECT_TRUE(near(image.pixelColor(7, 186), fixture("QvScrollerKnobVerticalFill")));
    EXPECT_TRUE(near(image.pixelColor(7, 198), fixture("QvScrollerKnobBottom")));
    // The track is 10 points shorter at each end; black where no arrow is.
    EXPECT_TRUE(near(image.pixelColor(7, 12), fixture("scroll_vertical_background")));
    EXPECT_EQ(count(image, QColor(0, 0, 0), QRect(0, 0, 15, 10)), 15 * 10);
}

class PaintRecorder : public QvScroller
{
public:
    using QvScroller::QvScroller;
    QList<QRect> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted.push_back(event->rect());
        QvScroller::paintEvent(event);
    }
};

TEST_F(QvScrollerTest, APartialRedrawRequestRepaintsTheWholeScroller)
{
    PaintRecorder recorder(Qt::Vertical);
    recorder.resize(15, 200);
    recorder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&recorder));
    for (int round = 0; round < 2; ++round) {
        recorder.painted.clear();
        if (round == 0)
            recorder.setNeedsDisplayInRect(QRectF(2, 2, 4, 4));
        else
            recorder.update(QRect(2, 2, 4, 4));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty() && recorder.painted.back() == recorder.rect(); }, 3000));
    }
}

TEST_F(QvScrollerTest, AScrollAreaScrollsByDraggingTheKnob)
{
    QScrollArea area;
    auto *bar = new QvScroller(Qt::Vertical);
    area.setVerticalScrollBar(bar);
    auto *content = new QWidget;
    content->setFixedSize(150, 2000);
    area.setWidget(content);
    area.resize(200, 220);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_EQ(area.verticalScrollBar(), bar);
    EXPECT_TRUE(bar->isVertical());
    EXPECT_EQ(bar->width(), 15);
    ASSERT_GT(bar->maximum(), 0);

    const QRectF knob = bar->rectForPart(QvScrollerPart::Knob);
    const QPoint start = knob.center().toPoint();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 60)), bar->mapToGlobal(QPointF(start + QPoint(0, 60))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(bar->rectForPart(QvScrollerPart::Knob).y(), knob.y() + 60);
    EXPECT_EQ(content->y(), -bar->value());

    // A press below the knob pages down.
    const int before = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(7, bar->height() - 3));
    EXPECT_EQ(bar->value(), before + bar->pageStep());
}

} // namespace
} // namespace QvScrollerTests

// The device pictures' overlays: hex colours, the mask view's hot spots,
// the selection band of the edit view, the numbered hover views and the
// effect swatches.
#include "frameworks/skin-toolkit/Classes/Utility/QvHexColor.h"
#include "frameworks/skin-toolkit/Classes/View/QvButtonMappingHoverView.h"
#include "frameworks/skin-toolkit/Classes/View/QvEditView.h"
#include "frameworks/skin-toolkit/Classes/View/QvEditViewBand.h"
#include "frameworks/skin-toolkit/Classes/View/QvMaskView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverPopupView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverView.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <thread>

namespace QvDeviceOverlayViewTests {
namespace {

using namespace QvSkinPixels;

using QvDeviceOverlayTest = QvSkinTest;

TEST(QvHexColorTest, ComponentsAreTruncatedAndEightBitValuesReadBackExactly)
{
    EXPECT_EQ(hexColor(QColor::fromRgbF(1.0f, 0.5f, 0.0f)), "#FF7F00");
    EXPECT_EQ(hexColor(QColor::fromRgbF(0.999f, 0.0f, 0.0f)), "#FE0000");
    EXPECT_EQ(hexColor(QColor()), "#000000");
    for (int v = 0; v <= 255; ++v)
        ASSERT_EQ(hexColor(QColor(v, v, 255 - v)), hexColorOfRgb(v, v, 255 - v)) << v;
    EXPECT_EQ(hexColorOfRgb(0x80, 0xC0, 0xFF), "#80C0FF");

    struct Case
    {
        const char *text;
        bool valid;
    };
    for (const Case c : {Case {"#80c0FF", true}, Case {"80C0FF", false}, Case {"#80C0F", false},
                         Case {"#80C0FG", false}, Case {"#80C0FF0", false}, Case {"", false}, Case {"#+1C0FF", false}})
        EXPECT_EQ(parseHexColor(QString::fromLatin1(c.text)).has_value(), c.valid) << c.text;
}

class MaskRecorder final : public QvMaskViewDelegate
{
public:
    MaskRecorder()
        : QvMaskViewDelegate({"mouseMovedWithSender", "mouseLeftClickWithSender", "mouseExitedWithIdentifier",
                              "mouseExitedWithSender"})
    {
    }
    void mouseMovedWithSender(QvMaskView *, const QString &hex) override { calls << "moved " + hex; }
    void mouseLeftClickWithSender(QvMaskView *, const QString &hex) override { calls << "click " + hex; }
    void mouseExitedWithIdentifier() override { calls << "exitedId"; }
    void mouseExitedWithSender(QvMaskView *) override { calls << "exitedSender"; }
    QStringList calls;
};

// A 50 by 20 mask: #00FF00 on the left half, #0000FF on the right.
QImage twoSpotMask()
{
    QImage mask(50, 20, QImage::Format_RGB32);
    QPainter painter(&mask);
    painter.fillRect(0, 0, 25, 20, QColor(0, 255, 0));
    painter.fillRect(25, 0, 25, 20, QColor(0, 0, 255));
    return mask;
}

TEST_F(QvDeviceOverlayTest, TheMaskViewReportsTheColourUnderThePointerAndClicksOnOneColour)
{
    QWidget window;
    window.resize(200, 100);
    auto *view = new QvMaskView(&window);
    view->setGeometry(0, 0, 100, 40); // twice the mask's size
    view->setBackgroundImage(twoSpotMask());
    MaskRecorder recorder;
    view->setMaskViewDelegate(&recorder);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseMove(view, QPoint(10, 10));
    QTest::mouseMove(view, QPoint(90, 30));
    EXPECT_EQ(recorder.calls, QStringList({"moved #00FF00", "moved #0000FF"}));
    EXPECT_TRUE(view->colorHexAt(QPointF(100, 10)).isNull());

    recorder.calls.clear();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(90, 10));
    EXPECT_EQ(view->mouseDownHex(), "#00FF00");
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(80, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(70, 20));
    recorder.calls.removeIf([](const QString &call) { return call.startsWith("moved"); });
    EXPECT_EQ(recorder.calls, QStringList({"click #0000FF"}));
    EXPECT_TRUE(view->mouseDownHex().isNull());

    // Leaving while the hit test still finds the view: no sender report.
    view->setIsMouseHovered(true);
    recorder.calls.clear();
    view->mouseExited(QPointF(20, 20));
    EXPECT_EQ(recorder.calls, QStringList({"exitedId"}));
    EXPECT_TRUE(view->isMouseHovered());
    view->mouseExited(QPointF(150, 80));
    EXPECT_EQ(recorder.calls, QStringList({"exitedId", "exitedId", "exitedSender"}));
    EXPECT_FALSE(view->isMouseHovered());
}

class EditRecorder final : public QvEditViewDelegate
{
public:
    EditRecorder()
        : QvEditViewDelegate({"selectionRectangle", "selectionRectangleEnded"})
    {
    }
    void selectionRectangle(const std::optional<QPainterPath> &path) override { steps.push_back(path->boundingRect()); }
    void selectionRectangleEnded(const std::optional<QPainterPath> &path) override
    {
        ended = true;
        endPath = path;
    }
    std::vector<QRectF> steps;
    bool ended = false;
    std::optional<QPainterPath> endPath;
};

TEST_F(QvDeviceOverlayTest, TheEditViewReportsAGrowingBandAboveItsChildrenAndTakesKeyEquivalents)
{
    QWidget window;
    window.resize(200, 120);
    auto *view = new QvEditView(&window);
    view->setGeometry(0, 0, 200, 120);
    auto *picture = new QWidget(view);
    picture->setGeometry(0, 0, 200, 120);
    picture->setAutoFillBackground(true);
    picture->setPalette(QPalette(Qt::black));
    EditRecorder recorder;
    view->setEditViewDelegate(&recorder);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    view->mouseDown(QPointF(10, 10));
    view->mouseDragged(QPointF(40, 30));
    view->mouseDragged(QPointF(90, 70));
    ASSERT_EQ(recorder.steps.size(), 2u);
    EXPECT_EQ(recorder.steps[0], QRectF(10, 10, 30, 20));
    EXPECT_EQ(recorder.steps[1], QRectF(10, 10, 80, 60));
    // The band shows over the picture child: translucent green inside, green edge.
    const QImage grabbed = grab(window);
    EXPECT_TRUE(near(grabbed.pixelColor(50, 40), QColor(0, 64, 0), 3));
    int edge = 0;
    for (int y = 12; y < 68; ++y)
        edge = std::max({edge, grabbed.pixelColor(9, y).green(), grabbed.pixelColor(10, y).green()});
    EXPECT_GT(edge, 100);
    view->mouseUp(QPointF(90, 70));
    ASSERT_TRUE(recorder.ended);
    ASSERT_TRUE(recorder.endPath);
    EXPECT_EQ(recorder.endPath->boundingRect(), QRectF(10, 10, 80, 60));
    EXPECT_EQ(view->shapeLayer(), nullptr);

    recorder = EditRecorder();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(recorder.ended);
    EXPECT_FALSE(recorder.endPath.has_value());
    EXPECT_TRUE(recorder.steps.empty());

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(view->performKeyEquivalent(&key));
    EXPECT_TRUE(view->acceptsFirstMouse());
}

TEST_F(QvDeviceOverlayTest, TheBandsDashesMarch)
{
    QvEditView view;
    view.resize(100, 100);
    view.mouseDown(QPointF(10, 10));
    view.mouseDragged(QPointF(60, 60));
    auto *band = qobject_cast<QvEditViewBand *>(view.shapeLayer());
    ASSERT_NE(band, nullptr);
    QTest::qWait(200);
    // The phase runs from 0 to 15 each 0.75 s.
    EXPECT_GT(band->dashPhase(), 0.0);
    EXPECT_LT(band->dashPhase(), 15.0);
}

TEST_F(QvDeviceOverlayTest, EachDisabledHoverViewShowsItsOwnNumberInsideTheDarkRing)
{
    QvButtonMappingHoverView three;
    QvButtonMappingHoverView seven;
    for (QvButtonMappingHoverView *view : {&three, &seven})
        view->resize(80, 80);
    EXPECT_TRUE(three.isEnabledForButton());
    EXPECT_EQ(count(grabWithoutBackground(three), Qt::transparent, {}, 0), 80 * 80);

    three.setEnabledForButton(false, 3);
    seven.setEnabledForButton(false, 7);
    const QImage a = grabWithoutBackground(three);
    const QImage b = grabWithoutBackground(seven);
    EXPECT_TRUE(near(a.pixelColor(40, 40), QvSkinFixtures::colorOf("QUORVIK11_GEN_NumBtn3Disb")));
    EXPECT_TRUE(near(b.pixelColor(40, 40), QvSkinFixtures::colorOf("QUORVIK11_GEN_NumBtn7Disb")));
    // The ring at 23.8 from the edge: dark.
    EXPECT_TRUE(near(a.pixelColor(23, 40), QColor(26, 26, 26), 40));
    EXPECT_TRUE(near(a.pixelColor(5, 5), QvSkinFixtures::colorOf("QUORVIK11_GEN_NumBtn3Disb")));

    QvButtonMappingHoverView missing;
    missing.resize(80, 80);
    missing.setEnabledForButton(false, 42);
    const QImage ringOnly = grabWithoutBackground(missing);
    EXPECT_EQ(ringOnly.pixelColor(40, 40).alpha(), 0);
    EXPECT_GT(ringOnly.pixelColor(23, 40).alpha(), 150);
}

// A swatch of 100 by 20, grabbed.
QImage swatch(QvPrismelHoverView &view)
{
    view.resize(100, 20);
    return grabWithoutBackground(view);
}

TEST_F(QvDeviceOverlayTest, SwatchesFillTheirNamedPatternsInsideTheDarkGreyFrame)
{
    const QColor frame = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
    QvPrismelHoverView view;

    view.setViewStyleUsingName("MONOCHROME", QColor(Qt::red), QColor(Qt::blue));
    QImage image = swatch(view);
    EXPECT_TRUE(near(image.pixelColor(5, 10), Qt::green));
    EXPECT_TRUE(near(image.pixelColor(95, 10), Qt::green));
    EXPECT_TRUE(near(image.pixelColor(0, 10), frame, 10));

    view.setViewStyleUsingName("SUNSET", std::nullopt, std::nullopt);
    image = swatch(view);
    EXPECT_TRUE(near(image.pixelColor(2, 10), Qt::red, 12));
    EXPECT_TRUE(near(image.pixelColor(97, 10), Qt::yellow, 12));
    EXPECT_TRUE(near(image.pixelColor(50, 10), QColor(255, 128, 0), 6));

    for (const char *name : {"monochrome", "UNKNOWN", "SPECTRUM_CYCLING", ""}) {
        view.setViewStyleUsingName(QString::fromLatin1(name), QColor(Qt::red), QColor(Qt::blue));
        image = swatch(view);
        EXPECT_EQ(image.pixelColor(50, 10).alpha(), 0) << name;
        EXPECT_TRUE(near(image.pixelColor(0, 10), frame, 10)) << name;
    }

    view.setViewStyleUsingName("BREATHING", QColor(Qt::red), std::nullopt);
    EXPECT_TRUE(near(swatch(view).pixelColor(50, 10), QvSkinFixtures::colorOf("RandomBreathing")));
    view.setViewStyleUsingName("BREATHING", QColor(Qt::red), QColor(Qt::blue));
    image = swatch(view);
    EXPECT_TRUE(near(image.pixelColor(3, 10), Qt::red, 12));
    EXPECT_TRUE(near(image.pixelColor(96, 10), Qt::blue, 12));
    view.setViewStyleUsingName("SPECTRUM CYCLING", std::nullopt, std::nullopt);
    EXPECT_TRUE(near(swatch(view).pixelColor(50, 10), QvSkinFixtures::colorOf("spectrmCycle_x1")));
    view.setViewStyleUsingName("STATIC", QColor(10, 200, 30), std::nullopt);
    EXPECT_TRUE(near(swatch(view).pixelColor(50, 10), QColor(10, 200, 30)));
    view.setViewStyleUsingName("REACTIVE", std::nullopt, std::nullopt);
    EXPECT_EQ(swatch(view).pixelColor(50, 10).alpha(), 0);
}

TEST_F(QvDeviceOverlayTest, CustomColoursFromAWorkerThreadShowOnceTheMainQueueRuns)
{
    QvPrismelHoverView view;
    std::thread worker([&view] {
        view.setViewStyleWithCustomColors(QList<QColor> {Qt::blue, Qt::red, Qt::green}, QList<double> {0.0, 1.0});
    });
    worker.join();
    EXPECT_TRUE(view.patternStyle().isEmpty()); // not yet
    QCoreApplication::processEvents();
    EXPECT_EQ(view.patternStyle(), "CUSTOM");
    QImage image = swatch(view);
    // Pairs up to the shorter list: blue to red.
    EXPECT_TRUE(near(image.pixelColor(3, 10), Qt::blue, 12));
    EXPECT_TRUE(near(image.pixelColor(96, 10), Qt::red, 12));

    view.setViewStyleWithCustomColors(std::nullopt, QList<double> {0.0});
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.allColorsArray().isEmpty());
    EXPECT_EQ(swatch(view).pixelColor(50, 10).alpha(), 0);

    // A view gone before the queue runs is left alone.
    auto doomed = std::make_unique<QvPrismelHoverView>();
    doomed->setViewStyleWithCustomColors(QList<QColor> {Qt::red}, QList<double> {0.0});
    doomed.reset();
    QCoreApplication::processEvents();
}

TEST_F(QvDeviceOverlayTest, TheBalloonStretchesItsMiddleBetweenItsCaps)
{
    QvPrismelHoverPopupView balloon;
    balloon.resize(60, 40);
    const QImage image = grabWithoutBackground(balloon);
    EXPECT_TRUE(near(image.pixelColor(30, 2), QvSkinFixtures::colorOf("tooltiptop")));
    EXPECT_TRUE(near(image.pixelColor(30, 20), QvSkinFixtures::colorOf("tooltipmid")));
    EXPECT_TRUE(near(image.pixelColor(30, 37), QvSkinFixtures::colorOf("tooltipbtm")));
}

class QvDeviceOverlayWithoutResourcesTest : public QvSkinTest
{
protected:
    bool withFixtures() const override { return false; }
};

TEST_F(QvDeviceOverlayWithoutResourcesTest, PreviewsAndTheBalloonStillDrawSomething)
{
    QvPrismelHoverView view;
    view.setViewStyleUsingName("SPECTRUM CYCLING", std::nullopt, std::nullopt);
    const QImage image = swatch(view);
    EXPECT_GT(image.pixelColor(0, 10).alpha(), 200); // the frame
    QvPrismelHoverPopupView balloon;
    balloon.resize(60, 40);
    EXPECT_NEAR(grabWithoutBackground(balloon).pixelColor(30, 20).alpha(), 153, 3);
}

} // namespace
} // namespace QvDeviceOverlayViewTests

// The decorative views: the coloured panel's border, the colour well's
// swatches, the background view's repaints, the translucent panels and the
// views that absorb clicks.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvBackgroundView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBlackWithWhiteBorderView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderView.h"
#include "frameworks/skin-toolkit/Classes/View/QvColorWell.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvMicNotificationView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvToolbarView.h"
#include "frameworks/skin-toolkit/Classes/View/QvViewWithBackgroundImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvVolumentOSDView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace QvDecorativeViewTests {
namespace {

using QvSkinPixels::grab;
using QvSkinPixels::grabWithoutBackground;
using QvSkinPixels::near;

class QvDecorativeViewTest : public QvSkinTest
{
};

const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);

TEST_F(QvDecorativeViewTest, TheBorderLiesThreeInFromLeftAndBottomAndFiveFromRightAndTopWithBlackWithin)
{
    for (const QColor &colour : {QColor(200, 30, 30), QColor(255, 255, 255), QColor(0, 0, 0), QColor(20, 90, 200)}) {
        SCOPED_TRACE(colour.name().toStdString());
        QvColoredView view;
        view.initWithFrameAndColor(QRectF(0, 0, 60, 40), colour);
        EXPECT_FALSE(view.hasBorder());
        view.setHasBorder(true);
        const QImage image = grab(view);
        const int w = 60;
        const int h = 40;
        const struct
        {
            int x;
            int y;
            QColor expected;
        } pixels[] = {
            {2, 20, colour},      {3, 20, kGrey},      {4, 20, kBlack},      // left
            {w - 5, 20, colour},  {w - 6, 20, kGrey},  {w - 7, 20, kBlack},  // right
            {30, 4, colour},      {30, 5, kGrey},      {30, 6, kBlack},      // top
            {30, h - 3, colour},  {30, h - 4, kGrey},  {30, h - 5, kBlack},  // bottom
            {0, 0, colour},       {w - 1, h - 1, colour}, {30, 20, kBlack},
        };
        for (const auto &p : pixels)
            EXPECT_TRUE(near(image.pixelColor(p.x, p.y), p.expected, 3))
                << p.x << "," << p.y << " is " << image.pixelColor(p.x, p.y).name().toStdString();
    }
    QvColoredView plain;
    plain.resize(10, 10);
    EXPECT_EQ(grab(plain).pixelColor(5, 5), kBlack); // black, no border, by default
}

TEST_F(QvDecorativeViewTest, BlackInAnyAlphaAndTheClearColourShowTheNoColourSwatch)
{
    const auto redOnDiagonal = [](const QImage &image) {
        return QvSkinPixels::count(image, QColor(255, 0, 0), QRect(), 90);
    };
    for (const QColor &colour : {QColor(0, 0, 0), QColor(0, 0, 0, 128), QColor(0, 0, 0, 0), QvSkinColors::clearColor()}) {
        SCOPED_TRACE(colour.alpha());
        QvColorWell well;
        well.resize(40, 24);
        well.setColor(colour);
        EXPECT_TRUE(QvColorWell::showsNoColor(colour));
        const QImage image = grab(well);
        EXPECT_TRUE(near(image.pixelColor(6, 4), kBlack, 3)); // the swatch S starts at (3, 2), away from the diagonal
        EXPECT_GT(redOnDiagonal(image), 20);
    }
    QvColorWell dark;
    dark.resize(40, 24);
    dark.setColor(QColor(1, 0, 0));
    EXPECT_FALSE(QvColorWell::showsNoColor(dark.color()));
    EXPECT_EQ(redOnDiagonal(grab(dark)), 0);
    EXPECT_TRUE(near(grab(dark).pixelColor(20, 11), QColor(1, 0, 0), 1));
}

TEST_F(QvDecorativeViewTest, ADisabledWellDarkensItsColourAndItsLines)
{
    QvColorWell well;
    well.resize(40, 24);
    well.setColor(Qt::white);
    const QImage enabled = grab(well);
    EXPECT_TRUE(near(enabled.pixelColor(20, 11), QColor(255, 255, 255), 1));
    well.setEnabled(false);
    const QImage disabled = grab(well);
    EXPECT_TRUE(near(disabled.pixelColor(20, 11), QColor(26, 26, 26), 1)) << disabled.pixelColor(20, 11).name().toStdString();
    well.setColor(Qt::black);
    EXPECT_EQ(QvSkinPixels::count(grab(well), QColor(255, 0, 0), QRect(), 90), 0); // no diagonal while disabled
}

class PaintCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(QvDecorativeViewTest, TheBackgroundViewAsksForNoRepaintForAnEqualColour)
{
    QvBackgroundView view;
    view.resize(30, 20);
    EXPECT_FALSE(view.isOpaque());
    EXPECT_FALSE(view.background().isValid());
    EXPECT_EQ(grabWithoutBackground(view).pixelColor(5, 5).alpha(), 0); // no colour: nothing drawn
    view.setBackground(QColor(10, 120, 200, 128));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter;
    view.installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;

    view.setBackground(QColor(10, 120, 200, 128));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    view.setBackground(QColor(10, 120, 201, 128));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(near(grabWithoutBackground(view).pixelColor(5, 5), QColor(10, 120, 201, 128), 2));
}

TEST_F(QvDecorativeViewTest, PanelsDrawTheirOutlinesFillsAndTranslucentWhites)
{
    QvToolbarView toolbar;
    toolbar.resize(30, 10);
    EXPECT_TRUE(near(grab(toolbar).pixelColor(5, 5), QColor(51, 51, 51), 1));
    QvToolbarView coloured;
    coloured.initWithFrameAndColor(QRectF(0, 0, 30, 10), QColor(200, 100, 0));
    EXPECT_EQ(grab(coloured).pixelColor(5, 5), QColor(200, 100, 0));
    auto fromNib = QvSkinToolkit::createWithCoder<QvToolbarView>("QvToolbarView", {{QvNibKey::frame, QRectF(0, 0, 30, 10)}});
    ASSERT_NE(fromNib, nullptr);
    EXPECT_EQ(grabWithoutBackground(*fromNib).pixelColor(5, 5).alpha(), 0);

    QvBorderView border;
    border.resize(30, 20);
    const QImage outline = grabWithoutBackground(border);
    EXPECT_TRUE(near(outline.pixelColor(0, 10), QColor(204, 204, 204, 204), 3));
    EXPECT_TRUE(near(outline.pixelColor(15, 19), QColor(204, 204, 204, 204), 3));
    EXPECT_EQ(outline.pixelColor(15, 10).alpha(), 0);

    QvVolumentOSDView volume;
    volume.resize(100, 60);
    const QImage osd = grabWithoutBackground(volume);
    EXPECT_TRUE(near(osd.pixelColor(50, 30), QColor(255, 255, 255, 128), 2));
    EXPECT_EQ(osd.pixelColor(1, 1).alpha(), 0); // the rounded corner
    QvMicNotificationView mic;
    mic.resize(40, 40);
    const QImage notice = grabWithoutBackground(mic);
    EXPECT_TRUE(near(notice.pixelColor(20, 20), QColor(255, 255, 255, 230), 2));
    EXPECT_EQ(notice.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(notice.pixelColor(3, 0).alpha(), 0); // a smaller corner
}

TEST_F(QvDecorativeViewTest, PictureViewsStretchTheirImagesAndKeepTheirOwnCopy)
{
    QvBlackWithWhiteBorderView frame;
    frame.resize(50, 30);
    EXPECT_TRUE(frame.acceptsFirstMouse());
    EXPECT_EQ(grab(frame).pixelColor(25, 15), QvSkinFixtures::colorOf("blackWithWhiteBorder"));

    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(QColor(200, 20, 120));
    QvViewWithBackgroundImage view;
    view.resize(50, 30);
    view.setBackgroundImage(picture);
    picture.fill(Qt::yellow);
    EXPECT_EQ(grab(view).pixelColor(49, 29), QColor(200, 20, 120));
}

// A window that notes the presses that reach it.
class PressWindow final : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }

public:
    int presses = 0;
};

TEST_F(QvDecorativeViewTest, AClickOnAnAbsorbingViewEndsTheEditingAndGoesNoFurther)
{
    PressWindow window;
    window.resize(300, 100);
    auto *field = new QLineEdit(&window);
    field->setGeometry(5, 5, 150, 24);
    auto *frame = new QvBlackWithWhiteBorderView(&window);
    frame->setGeometry(5, 40, 100, 50);
    auto *picture = new QvViewWithBackgroundImage(&window);
    picture->setGeometry(150, 40, 100, 50);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (QWidget *absorbing : {static_cast<QWidget *>(frame), static_cast<QWidget *>(picture)}) {
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field, "x"); // being edited
        int ended = 0;
        const auto connection = QObject::connect(field, &QLineEdit::editingFinished, [&] { ++ended; });
        QTest::mouseClick(absorbing, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(ended, 1);
        QObject::disconnect(connection);
    }
    EXPECT_EQ(window.presses, 0);
}

} // namespace
} // namespace QvDecorativeViewTests

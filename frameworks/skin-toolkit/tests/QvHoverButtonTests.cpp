// Hover-aware buttons: the enter and exit rules and their delegate calls,
// the event-tracker button, and what the hover cells draw from their
// control (and from a control that is not a hover button).
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellTextWithHover.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellWithHover.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellWithSelectionHover.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonWithEventTracker.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStateButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStateWithImageButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace QvHoverButtonTests {
namespace {

using namespace QvSkinPixels;

using QvHoverButtonTest = QvSkinTest;

class RecordingButtonDelegate final : public QvButtonDelegate
{
public:
    explicit RecordingButtonDelegate(std::initializer_list<QString> implemented)
        : QvButtonDelegate(implemented)
    {
    }
    void mouseEnteredWithSender(QvButton *sender) override { calls.push_back({"entered", sender}); }
    void mouseExitedWithSender(QvButton *sender) override { calls.push_back({"exited", sender}); }
    std::vector<std::pair<QString, QvButton *>> calls;
};

// A window with a hover button and a plain widget beside it, shown and active.
struct HoverWindow
{
    HoverWindow()
    {
        window.resize(300, 60);
        button = new QvButton(&window);
        button->setGeometry(10, 10, 120, 30);
        auto cell = std::make_unique<QvButtonCellWithHover>();
        cell->initTextCell("HOVER");
        button->setCell(std::move(cell));
        other = new QWidget(&window);
        other->setGeometry(150, 10, 120, 30);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
    void enter() const
    {
        QEnterEvent event(QPointF(60, 15), QPointF(70, 25), button->mapToGlobal(QPointF(60, 15)));
        QApplication::sendEvent(button, &event);
    }
    // An exit as the pointer reaches a point of the window.
    void exitTo(QPoint inWindow) const { button->mouseExited(QPointF(button->mapFrom(&window, inWindow))); }

    QWidget window;
    QvButton *button = nullptr;
    QWidget *other = nullptr;
    bool active = false;
};

// The outline column at the button's left edge, in the middle of its height.
QColor leftEdge(const QImage &image)
{
    return image.pixelColor(0, image.height() / 2);
}

TEST_F(QvHoverButtonTest, EnteringAndLeavingAnActiveWindowsButtonTellsTheDelegateAndDrawsTheOutline)
{
    HoverWindow w;
    ASSERT_TRUE(w.active);
    RecordingButtonDelegate delegate {"mouseEnteredWithSender", "mouseExitedWithSender"};
    w.button->setButtonDelegate(&delegate);
    EXPECT_EQ(w.button->trackingOptions(), 0x223);
    const QColor button = QvSkinFixtures::colorOf("button");
    EXPECT_TRUE(near(leftEdge(grab(*w.button)), button));

    w.enter();
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0], std::make_pair(QString("entered"), w.button));
    EXPECT_TRUE(w.button->isMouseHovered());
    const QImage hovered = grab(*w.button);
    EXPECT_TRUE(near(leftEdge(hovered), QvSkinColors::whiteColor(), 30));
    EXPECT_GT(hovered.pixelColor(1, 15).blue(), button.blue() + 40); // 2 points wide
    EXPECT_TRUE(near(hovered.pixelColor(3, 15), button));

    // Still over the button itself: nothing changes.
    w.exitTo(QPoint(70, 25));
    EXPECT_EQ(delegate.calls.size(), 1u);
    EXPECT_TRUE(w.button->isMouseHovered());

    w.exitTo(QPoint(200, 25));
    ASSERT_EQ(delegate.calls.size(), 2u);
    EXPECT_EQ(delegate.calls[1].first, "exited");
    EXPECT_FALSE(w.button->isMouseHovered());
    EXPECT_TRUE(near(leftEdge(grab(*w.button)), button));
}

TEST_F(QvHoverButtonTest, ADelegateHearsOnlyWhatItAnswersAndADisabledButtonKeepsItsFlag)
{
    HoverWindow w;
    ASSERT_TRUE(w.active);
    RecordingButtonDelegate exitsOnly {"mouseExitedWithSender"};
    w.button->setButtonDelegate(&exitsOnly);
    w.enter();
    EXPECT_TRUE(exitsOnly.calls.empty());
    EXPECT_TRUE(w.button->isMouseHovered());

    // Disabling a hovered button keeps its flag; exits and enters are ignored.
    w.button->setEnabled(false);
    w.exitTo(QPoint(200, 25));
    EXPECT_TRUE(exitsOnly.calls.empty());
    EXPECT_TRUE(w.button->isMouseHovered());
    w.button->setIsMouseHovered(false);
    w.enter();
    EXPECT_FALSE(w.button->isMouseHovered());

    // Disabled, the cell covers the button with the dark panel.
    EXPECT_TRUE(near(grab(*w.button).pixelColor(60, 15), QvSkinColors::blackColor()));
}

TEST_F(QvHoverButtonTest, AnInactiveWindowDeliversNoEnterAndTheCursorCoversTheButton)
{
    QWidget window;
    QvButton &button = *new QvButton(&window);
    button.resize(120, 30);
    RecordingButtonDelegate delegate {"mouseEnteredWithSender", "mouseExitedWithSender"};
    button.setButtonDelegate(&delegate);
    QEnterEvent event(QPointF(60, 15), QPointF(60, 15), QPointF(60, 15));
    QApplication::sendEvent(&button, &event); // never shown, so never active
    EXPECT_TRUE(delegate.calls.empty());

    EXPECT_FALSE(button.testAttribute(Qt::WA_SetCursor));
    button.setCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(button.QWidget::cursor().shape(), Qt::PointingHandCursor);
    button.setCursor(std::nullopt);
    EXPECT_FALSE(button.testAttribute(Qt::WA_SetCursor));
}

class CountingTrackerDelegate final : public QvButtonWithEventTrackerDelegate
{
public:
    CountingTrackerDelegate()
        : QvButtonWithEventTrackerDelegate({QStringLiteral("mouseButtonDownEvent")})
    {
    }
    void mouseButtonDownEvent(QMouseEvent *event) override
    {
        ++presses;
        lastPosition = event->position();
    }
    int presses = 0;
    QPointF lastPosition;
};

TEST_F(QvHoverButtonTest, APressOnTheEventTrackerIsOnlyReported)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(200, 60);
    auto *button = new QvButtonWithEventTracker(&window);
    button->setGeometry(10, 10, 120, 30);
    window.move(40, 40);
    window.show();
    const QPoint windowAt = window.pos();
    CountingTrackerDelegate delegate;
    button->setButtonWithEventTrackerDelegate(&delegate);
    QSignalSpy actions(button, &QvControl::action);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(delegate.presses, 1);
    EXPECT_EQ(delegate.lastPosition, QPointF(30, 12));
    EXPECT_FALSE(button->cell()->isHighlighted());
    EXPECT_FALSE(button->isTracking());
    QMouseEvent drag(QEvent::MouseMove, QPointF(90, 20), button->mapToGlobal(QPointF(90, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &drag);
    EXPECT_FALSE(button->cell()->isHighlighted());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(90, 20));
    EXPECT_EQ(actions.count(), 0);
    EXPECT_EQ(delegate.presses, 1);
    EXPECT_EQ(window.pos(), windowAt);
    EXPECT_FALSE(button->mouseDownCanMoveWindow());
}

// A hover button of the cell class in the given state, drawn as it is now.
template<class Cell>
std::unique_ptr<QvButton> hoverButton(QSize size = {120, 30})
{
    auto button = std::make_unique<QvButton>();
    button->setCell(std::make_unique<Cell>());
    button->resize(size);
    return button;
}

TEST_F(QvHoverButtonTest, TheSelectionHoverCellOutlinesSelectionAndHoverAndMarksTheConnection)
{
    auto button = hoverButton<QvButtonCellWithSelectionHover>();
    const QColor bezel = QvSkinFixtures::colorOf("button");
    EXPECT_TRUE(near(leftEdge(grab(*button)), bezel));

    button->setState(QvOnState);
    const QImage selected = grab(*button);
    EXPECT_TRUE(near(leftEdge(selected), QvSkinColors::greenColor(), 40));
    EXPECT_TRUE(near(selected.pixelColor(1, 15), bezel)); // 1 point wide

    button->setState(QvOffState);
    button->setIsMouseHovered(true);
    // White 0.8 at alpha 0.8 over the bezel.
    const QColor light(int(0.8 * 204 + 0.2 * bezel.red()), int(0.8 * 204 + 0.2 * bezel.green()),
                       int(0.8 * 204 + 0.2 * bezel.blue()));
    EXPECT_TRUE(near(leftEdge(grab(*button)), light, 20));

    button->setIsMouseHovered(false);
    button->setConnectedStatus(true);
    const QImage connected = grab(*button);
    const QColor mark = QvSkinFixtures::colorOf("thumb_connected_notransparent");
    EXPECT_EQ(count(connected, mark, QRect(110, 20, 10, 10)), 100);
    EXPECT_EQ(count(connected, mark), 100);
}

TEST_F(QvHoverButtonTest, AHoverCellInAControlWithoutTheHoverAccessorsDrawsItsPlainLook)
{
    for (const char *name : {"QvButtonCellWithHover", "QvButtonCellWithSelectionHover", "QvButtonCellTextWithHover",
                             "QvMixedStateButtonCell", "QvMixedStateWithImageButtonCell"}) {
        SCOPED_TRACE(name);
        QvPlainButton plain;
        plain.resize(120, 30);
        plain.setCell(QvSkinToolkit::create<QvCell>(name));
        plain.setState(QvOnState);
        plain.setIdentifier("PLAIN");
        const QImage image = grab(plain); // no crash
        EXPECT_EQ(count(image, QvSkinColors::greenColor(), {}, 40), 0); // neither selected nor on
    }
    QvPlainButton plain;
    plain.resize(120, 30);
    plain.setCell(std::make_unique<QvButtonCellWithSelectionHover>());
    plain.setState(QvOnState);
    EXPECT_TRUE(near(leftEdge(grab(plain)), QvSkinFixtures::colorOf("button")));
}

TEST_F(QvHoverButtonTest, TheTextCellDrawsItsControlsIdentifierInTheColourOfItsState)
{
    const QColor white = QvSkinColors::whiteColor();
    const QColor green = QvSkinColors::greenColor();
    const QColor faint = QvSkinColors::calibratedWhite(0.8f, 0.6f);
    const struct
    {
        const char *look;
        int state;
        bool hovered;
        bool pressed;
        QColor expected;
    } cases[] = {
        {"plain", QvOffState, false, false, faint},
        {"on", QvOnState, false, false, white},
        {"hovered", QvOffState, true, false, green},
        {"hovered and on", QvOnState, true, false, green},
        {"pressed", QvOffState, false, true, green},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.look);
        auto button = hoverButton<QvButtonCellTextWithHover>({120, 20});
        button->setIdentifier("PROFILE 1");
        button->setState(c.state);
        button->setIsMouseHovered(c.hovered);
        button->cell()->setHighlighted(c.pressed);
        const QImage image = grabWithoutBackground(*button);
        EXPECT_GT(count(image, c.expected, {}, 10), 10);
        for (const QColor &other : {white, green, faint}) {
            if (other != c.expected)
                EXPECT_EQ(count(image, other, {}, 10), 0);
        }
        EXPECT_EQ(dynamic_cast<QvHoverButtonCell *>(button->cell())->buttonLabel(), "PROFILE 1");
    }
}

TEST_F(QvHoverButtonTest, TheMixedStateCellsShowTheirStateAndTheImageCellKeepsItsLastEnabledLabel)
{
    auto mixed = hoverButton<QvMixedStateButtonCell>();
    mixed->cell()->setTitle("MIXED");
    EXPECT_EQ(count(grab(*mixed), QvSkinColors::greenColor(), {}, 40), 0);
    mixed->setState(QvOnState);
    const QImage on = grab(*mixed);
    EXPECT_TRUE(near(on.pixelColor(0, 15), QvSkinColors::greenColor(), 100)); // the 0.6-point green outline
    EXPECT_GT(count(on, QvSkinColors::greenColor(), QRect(20, 5, 80, 20), 40), 10); // the green title

    auto withImage = hoverButton<QvMixedStateWithImageButtonCell>({80, 50});
    withImage->setIdentifier("FIRST");
    withImage->setImage(QvSkinImage::imageNamed("QvGalleryImage", QvImageRole::Panel));
    withImage->setAlternateImage(QvSkinImage::imageNamed("QvGalleryImage_ON", QvImageRole::PressedPanel));
    const QImage off = grab(*withImage);
    EXPECT_TRUE(near(off.pixelColor(40, 20), QvSkinFixtures::colorOf("QvGalleryImage")));
    withImage->setState(QvOnState);
    EXPECT_TRUE(near(grab(*withImage).pixelColor(40, 20), QvSkinFixtures::colorOf("QvGalleryImage_ON")));

    withImage->setEnabled(false);
    withImage->setIdentifier("SECOND");
    const QImage disabled = grabWithoutBackground(*withImage);
    auto *cell = dynamic_cast<QvHoverButtonCell *>(withImage->cell());
    EXPECT_EQ(cell->buttonLabel(), "FIRST");
    EXPECT_EQ(count(disabled, QvSkinFixtures::colorOf("QvGalleryImage_ON")), 0); // no icon
    EXPECT_EQ(count(disabled, QvSkinColors::greenColor(), {}, 40), 0);           // no panel
    // The label 35 points down; the bezel draws it at the top as well while
    // the cell has no image of its own.
    EXPECT_GT(count(disabled, QvSkinColors::disabledText(), QRect(0, 35, 80, 15), 20), 5);
}

} // namespace
} // namespace QvHoverButtonTests

// Balloon windows, the macro insertion overlay and the top-level windows.
#include "frameworks/skin-toolkit/Classes/Window/QvAdvancedBindKeyPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBindKeyWithBackgroundPopupWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvFlatMainWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMacroPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationChangeLogWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvSmallWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvUpdatingRestartWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvVolumeWindow.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvWindowTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QAction>
#include <QLineEdit>

#include <functional>

namespace QvWindowTests {
namespace {

using namespace QvWindowTesting;

const QColor kParentColour(250, 200, 20);
const QColor kViewColour(250, 20, 120);

class QvWindowTest : public QvSkinTest
{
};

// ---- Balloons

struct BalloonCase
{
    const char *name;
    std::function<std::unique_ptr<QvBalloonWindow>(QWidget *view, QWidget *parent)> make;
    bool resignsParentOnShow;
    bool returnsKeyOnHide;
};

const std::vector<BalloonCase> &balloonCases()
{
    static const std::vector<BalloonCase> cases {
        {"QvNotificationChangeLogWindow", &QvNotificationChangeLogWindow::initWithNotificationChangeLogView, true, false},
        {"QvBindKeyPopUpWindow", &QvBindKeyPopUpWindow::initWithBindKeyPopUpView, false, true},
        {"QvAdvancedBindKeyPopUpWindow", &QvAdvancedBindKeyPopUpWindow::initWithBindKeyPopUpView, false, true},
        {"QvBindKeyWithBackgroundPopupWindow",
         [](QWidget *view, QWidget *parent) {
             return QvBindKeyWithBackgroundPopupWindow::initWithBindKeyPopUpView(view, parent);
         },
         false, true},
    };
    return cases;
}

TEST_F(QvWindowTest, ABalloonShowsItsCornerAtAGlobalPointAtItsViewsSize)
{
    for (const BalloonCase &c : balloonCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.make(nullptr, nullptr));
        QvBigWindow parent;
        parent.initWithContentRect(QRect(30, 40, 600, 400));
        QStringList log;
        recordKeyNotices(&parent, &log, "parent");
        auto *field = new QLineEdit(&parent);
        field->setGeometry(300, 300, 100, 24);
        ASSERT_TRUE(showActive(parent));
        field->setFocus();

        auto host = solidView({200, 80}, kViewColour);
        auto *balloonField = new QLineEdit(host.get());
        balloonField->setGeometry(100, 10, 90, 24);
        std::unique_ptr<QvBalloonWindow> balloon = c.make(host.release(), &parent);
        ASSERT_TRUE(balloon);
        EXPECT_FALSE(balloon->isShown());
        recordKeyNotices(balloon.get(), &log, "own");

        balloon->show(parent.mapToGlobal(QPoint(50, 60)));
        EXPECT_TRUE(balloon->isShown());
        EXPECT_EQ(balloon->geometry(), QRect(50, 60, 200, 80));
        EXPECT_EQ(balloon->hostedView()->geometry(), QRect(0, 0, 200, 80));
        EXPECT_EQ(balloon->parentWindow(), &parent);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(log, c.resignsParentOnShow ? QStringList {"parent resign"} : QStringList {});

        // A click on the backdrop ends editing in the balloon and nothing
        // more.
        balloonField->setFocus();
        ASSERT_TRUE(balloonField->hasFocus());
        QTest::mouseClick(balloon->hostedView(), Qt::LeftButton, {}, QPoint(20, 40));
        EXPECT_FALSE(balloonField->hasFocus());
        EXPECT_TRUE(balloon->isShown());
        EXPECT_TRUE(balloon->isVisible());

        log.clear();
        balloonField->setFocus();
        balloon->hide();
        EXPECT_FALSE(balloon->isShown());
        EXPECT_FALSE(balloon->isVisible());
        EXPECT_EQ(balloon->parentWindow(), nullptr);
        EXPECT_EQ(log, c.returnsKeyOnHide ? QStringList {"own resign"} : QStringList {});
        if (c.returnsKeyOnHide) {
            EXPECT_TRUE(parent.isKeyWindow());
        }
    }
}

TEST_F(QvWindowTest, ABalloonWithoutAParentIsShownByItsCallsButNotOnScreen)
{
    for (const BalloonCase &c : balloonCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QvBalloonWindow> balloon = c.make(new QWidget, nullptr);
        balloon->show(QPoint(10, 10));
        EXPECT_TRUE(balloon->isShown());
        EXPECT_FALSE(balloon->isVisible());
        balloon->hide();
        EXPECT_FALSE(balloon->isShown());
    }
}

TEST_F(QvWindowTest, BalloonBackdropsAreTheirImagesAtTheirOwnSize)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    auto log = QvNotificationChangeLogWindow::initWithNotificationChangeLogView(solidView({120, 60}, kViewColour).release(),
                                                                               &parent);
    const QImage pattern = log->backgroundPattern().toImage();
    EXPECT_EQ(pattern.size(), QSize(120, 60));
    EXPECT_EQ(QvSkinPixels::count(pattern, QvSkinFixtures::colorOf("releaselog_tooltip")), 120 * 60);
    // Resized while shown: the backdrop is rebuilt at the new size.
    log->show(parent.mapToGlobal(QPoint(10, 10)));
    log->resize(150, 70);
    EXPECT_EQ(log->backgroundPattern().size(), QSize(150, 70));

    auto advanced = QvAdvancedBindKeyPopUpWindow::initWithBindKeyPopUpView(solidView({100, 30}, kViewColour).release(),
                                                                           &parent);
    EXPECT_EQ(QvSkinPixels::count(advanced->backgroundPattern().toImage(), Qt::transparent), 100 * 30);

    const QColor own(10, 20, 240);
    auto withImage = QvBindKeyWithBackgroundPopupWindow::initWithBindKeyPopUpView(
        solidView({50, 40}, kViewColour).release(), &parent, solidImage({10, 10}, own));
    EXPECT_EQ(QvSkinPixels::count(withImage->backgroundPattern().toImage(), own), 50 * 40);
    withImage->setWindowBackgroundImage({});
    EXPECT_EQ(QvSkinPixels::count(withImage->backgroundPattern().toImage(), QColor(0, 0, 0, 153), {}, 2), 50 * 40);
}

// ---- The macro insertion overlay

class MacroScene
{
public:
    // The visible frame as the caller gives it: y up.
    explicit MacroScene(const QRectF &visibleFrame)
        : parent(solidView({400, 300}, kParentColour))
    {
        auto view = solidView({60, 40}, kViewColour);
        view->move(320, 20);
        window = QvMacroPopUpWindow::initWithRect(QRectF(1, 2, 3, 4), visibleFrame, parent.get(), view.release());
    }
    std::unique_ptr<QWidget> parent;
    std::unique_ptr<QvMacroPopUpWindow> window;
};

TEST_F(QvWindowTest, TheMacroOverlayReplacesItsBackdropByTheMaskInsideTheVisibleFrame)
{
    const QColor backdrop = QvSkinFixtures::colorOf("Macro_insertion_window_with_transparent_bg");
    const QColor mask = QvSkinFixtures::colorOf("maskimage");
    ASSERT_LT(mask.alpha(), 255);

    MacroScene scene(QRectF(50, 50, 100, 80)); // y down: (50, 170, 100, 80)
    ASSERT_TRUE(scene.window);
    EXPECT_EQ(scene.window->visibleRect(), QRectF(50, 170, 100, 80));
    EXPECT_EQ(scene.window->hostedView()->geometry(), QRect(320, 20, 60, 40));
    const QImage pattern = scene.window->backgroundPattern().toImage();
    EXPECT_EQ(QvSkinPixels::count(pattern, mask, QRect(50, 170, 100, 80)), 100 * 80);
    EXPECT_EQ(QvSkinPixels::count(pattern, backdrop), 400 * 300 - 100 * 80);

    scene.parent->show();
    scene.window->show();
    EXPECT_EQ(scene.window->geometry(), QRect(0, 0, 400, 300));
    const QImage grab = QvSkinPixels::grab(*scene.parent);
    EXPECT_TRUE(QvSkinPixels::near(grab.pixelColor(10, 10), backdrop));
    // The mask's own transparency lets the parent show through.
    const QColor inside = grab.pixelColor(100, 200);
    EXPECT_GT(inside.green(), 100);
    EXPECT_FALSE(QvSkinPixels::near(inside, mask));

    // A click on the backdrop changes nothing.
    QTest::mouseClick(scene.window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(scene.window->isVisible());
    EXPECT_EQ(scene.window->parentWindow(), scene.parent.get());
    scene.window->hide();
    EXPECT_FALSE(scene.window->isVisible());
    EXPECT_EQ(scene.window->parentWindow(), nullptr);
}

TEST_F(QvWindowTest, TheMacroOverlaysVisibleFrameMayBeEmptyOrReachPastTheParent)
{
    const QColor backdrop = QvSkinFixtures::colorOf("Macro_insertion_window_with_transparent_bg");
    const QColor mask = QvSkinFixtures::colorOf("maskimage");
    MacroScene empty(QRectF(50, 50, 0, 0));
    EXPECT_EQ(QvSkinPixels::count(empty.window->backgroundPattern().toImage(), backdrop), 400 * 300);

    MacroScene past(QRectF(350, -30, 100, 80)); // y down: (350, 250, 100, 80)
    const QImage pattern = past.window->backgroundPattern().toImage();
    EXPECT_EQ(pattern.size(), QSize(400, 300));
    EXPECT_EQ(QvSkinPixels::count(pattern, mask), 50 * 50);
    EXPECT_EQ(QvSkinPixels::count(pattern, mask, QRect(350, 250, 50, 50)), 50 * 50);

    EXPECT_FALSE(QvMacroPopUpWindow::initWithRect({}, {}, empty.parent.get(), nullptr));
    auto orphan = QvMacroPopUpWindow::initWithRect({}, QRectF(0, 0, 10, 10), nullptr, new QWidget);
    EXPECT_TRUE(orphan->geometry().isEmpty());
    orphan->show();
    EXPECT_FALSE(orphan->isVisible());
}

TEST_F(QvWindowTest, TheMacroViewTakesEveryShortcutOnlyWhileRecording)
{
    QWidget window;
    window.resize(300, 200);
    QAction action;
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window.addAction(&action);
    int fired = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++fired; });
    auto *view = new QvMacroPopUpView(&window);
    view->setGeometry(10, 10, 100, 100);
    ASSERT_TRUE(showActive(window));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view->hasFocus()); // a click takes the focus

    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    view->setIsRecording(true);
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    view->setIsRecording(false);
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 2);
}

// ---- Top-level windows

class KeyRecorder final : public QvBigWindowDelegate
{
public:
    KeyRecorder()
        : QvBigWindowDelegate({QStringLiteral("bigWindowKeyDown"), QStringLiteral("bigWindowKeyUp"),
                               QStringLiteral("bigWindowScrollWheel")})
    {
    }
    void bigWindowKeyDown(QKeyEvent *) override { ++downs; }
    void bigWindowKeyUp(QKeyEvent *) override { ++ups; }
    void bigWindowScrollWheel(QWheelEvent *) override { ++wheels; }
    int downs = 0;
    int ups = 0;
    int wheels = 0;
};

TEST_F(QvWindowTest, TopLevelWindowsAreFramelessWhateverStyleIsAsked)
{
    for (const char *className : {"QvBigWindow", "QvFlatMainWindow", "QvSmallWindow", "QvUpdatingRestartWindow",
                                "QvVolumeWindow", "QvOTFWindow", "QvOTFSwitchProfileWindow"}) {
        const QString name = QString::fromLatin1(className);
        SCOPED_TRACE(className);
        auto window = QvSkinToolkit::createWithCoder<QvTopLevelWindow>(name, {{QvNibKey::frame, QRectF(20, 30, 320, 200)}});
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window->geometry(), QRect(20, 30, 320, 200));
        EXPECT_TRUE(window->canBecomeKeyWindow());
        const bool fixed = name == "QvVolumeWindow" || name.startsWith("QvOTF");
        EXPECT_EQ(window->isMovableByWindowBackground(), !fixed);
        EXPECT_EQ(window->joinsAllSpaces(), fixed);
    }
    QvBigWindow big;
    big.initWithContentRect(QRect(0, 0, 300, 200), QvWindowStyleMask::titled | QvWindowStyleMask::closable,
                            QvBackingStore::retained, true);
    EXPECT_TRUE(big.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(big.windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(big.styleMask(), QvWindowStyleMask::borderless);
}

TEST_F(QvWindowTest, TheBigWindowShowsAPlugInImageAndItsOwnDefaultAgain)
{
    QvBigWindow window;
    window.initWithContentRect(QRect(0, 0, 320, 240));
    const QColor standard = QvSkinFixtures::colorOf("BigWindowBackground");
    EXPECT_EQ(QvSkinPixels::count(window.backgroundPattern().toImage(), standard), 320 * 240);
    const QColor plugIn(120, 10, 200);
    window.setBackgroundImage(solidImage({64, 48}, plugIn));
    EXPECT_EQ(QvSkinPixels::count(QvSkinPixels::grab(window), plugIn), 320 * 240);
    window.setBackgroundImage({});
    EXPECT_EQ(QvSkinPixels::count(QvSkinPixels::grab(window), standard), 320 * 240);

    // The scale factors are stored only; the device pixel ratio until set.
    EXPECT_EQ(window.qvScaleFactor(), window.devicePixelRatioF());
    window.qvSetScaleFactor(2.0);
    window.qvSetCGScaleFactor(3.0);
    EXPECT_EQ(window.qvScaleFactor(), 2.0);
    EXPECT_EQ(window.qvCgScaleFactor(), 3.0);
}

TEST_F(QvWindowTest, KeysNoWidgetTookReachTheBigWindowsDelegateOnce)
{
    QvBigWindow window;
    window.initWithContentRect(QRect(0, 0, 320, 240));
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 100, 24);
    ASSERT_TRUE(showActive(window));
    QTest::keyClick(&window, Qt::Key_A); // no delegate: nothing happens

    auto recorder = std::make_unique<KeyRecorder>();
    window.setBigWindowDelegate(recorder.get());
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(recorder->downs, 1);
    EXPECT_EQ(recorder->ups, 1);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->text(), "b");
    EXPECT_EQ(recorder->downs, 1);
    QWheelEvent wheel(QPointF(50, 50), window.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    EXPECT_EQ(recorder->wheels, 1);

    recorder.reset(); // a delegate that went away is not called
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_A);
}

TEST_F(QvWindowTest, AClickNoViewTookEndsEditingInTheWindow)
{
    QvUpdatingRestartWindow window;
    window.initWithContentRect(QRect(0, 0, 300, 200));
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 100, 24);
    ASSERT_TRUE(showActive(window));
    field->setFocus();
    QTest::keyClicks(field, "kept");
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), "kept");
}

TEST_F(QvWindowTest, TheSmallWindowSwallowsCtrlQWhileActive)
{
    QWidget application;
    QAction quit;
    QAction other;
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    other.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    int quits = 0;
    int others = 0;
    QObject::connect(&quit, &QAction::triggered, [&] { ++quits; });
    QObject::connect(&other, &QAction::triggered, [&] { ++others; });
    QvSmallWindow window;
    window.initWithContentRect(QRect(0, 0, 300, 200));
    for (QAction *action : {&quit, &other}) {
        action->setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(action);
    }
    ASSERT_TRUE(showActive(window));
    window.setFocus();
    ASSERT_TRUE(window.isKeyWindow());
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 0);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(others, 1);
}

TEST_F(QvWindowTest, TheFlatMainWindowIsBlackResizableAndKeepsItsBackdropWhenResized)
{
    auto window = QvSkinToolkit::createWithCoder<QvFlatMainWindow>("QvFlatMainWindow",
                                                                    {{QvNibKey::frame, QRectF(0, 0, 200, 100)}});
    EXPECT_TRUE(window->styleMask() & QvWindowStyleMask::resizable);
    EXPECT_TRUE(window->hasMouseTracking());
    EXPECT_EQ(QvSkinPixels::count(window->backgroundPattern().toImage(), Qt::black), 200 * 100);
    const qint64 built = window->backgroundPattern().cacheKey();
    window->resize(300, 150);
    EXPECT_EQ(window->backgroundPattern().cacheKey(), built);
    const QColor own(200, 10, 40);
    window->setBackgroundImage(solidImage({8, 8}, own));
    EXPECT_EQ(QvSkinPixels::count(window->backgroundPattern().toImage(), own), 300 * 150);

    QvVolumeWindow volume;
    volume.initWithContentRect(QRect(0, 0, 100, 100));
    EXPECT_TRUE(volume.backgroundPattern().isNull());
}

} // namespace
} // namespace QvWindowTests

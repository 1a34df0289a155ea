// The overlay windows: covering and following the parent, the backdrop and
// its rebuilds, showing, hiding and backdrop clicks class by class, and the
// key equivalents they take.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAddOnWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvManualCalibrationWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvMouseMatWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvNotificationWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopUpWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowBackgroundView.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "frameworks/skin-toolkit/Classes/Window/QvSensitivityStagesWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvWindowCenterView.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvWindowTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

namespace QvOverlayWindowTests {
namespace {

using namespace QvWindowTesting;

const QColor kViewColour(250, 20, 120);
const QColor kPromptColour(30, 200, 250);

class QvOverlayWindowTest : public QvSkinTest
{
};

TEST_F(QvOverlayWindowTest, APromptCoversItsParentCentresItsViewAndEndsTheParentsEditing)
{
    QWidget parent;
    parent.resize(800, 600);
    auto *field = new QLineEdit(&parent);
    field->setGeometry(10, 10, 120, 24);
    ASSERT_TRUE(showActive(parent));
    field->setFocus();
    QTest::keyClicks(field, "abc");
    ASSERT_TRUE(field->hasFocus());

    auto overlay = QvPopupWindowWithTBG::initWithPopupTBGView(solidView({300, 200}, kViewColour).release(), &parent);
    ASSERT_TRUE(overlay);
    overlay->setWindowBackgroundImage(solidImage({40, 30}, kPromptColour));
    overlay->show();
    overlay->makeKeyWindow();

    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(overlay->isKeyWindow());
    EXPECT_EQ(overlay->parentWindow(), &parent);
    EXPECT_EQ(overlay->hostedView()->geometry(), QRect(250, 200, 300, 200));
    QImage grab = QvSkinPixels::grab(parent);
    EXPECT_EQ(QvSkinPixels::count(grab, kPromptColour), 800 * 600 - 300 * 200);
    EXPECT_EQ(QvSkinPixels::count(grab, kViewColour, QRect(250, 200, 300, 200)), 300 * 200);

    // The parent resized: covered again, the backdrop at the new size, the
    // view centred again.
    parent.resize(1000, 700);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 1000, 700));
    EXPECT_EQ(overlay->backgroundPattern().size(), QSize(1000, 700));
    EXPECT_EQ(overlay->hostedView()->geometry(), QRect(350, 250, 300, 200));
    grab = QvSkinPixels::grab(parent);
    EXPECT_EQ(QvSkinPixels::count(grab, kPromptColour), 1000 * 700 - 300 * 200);
}

TEST_F(QvOverlayWindowTest, AViewLargerThanTheParentStaysCentredWithANegativeOrigin)
{
    QWidget parent;
    parent.resize(800, 600);
    auto overlay = QvAlertWindow::initWithAlertView(solidView({900, 701}, kViewColour).release(), &parent);
    EXPECT_EQ(overlay->hostedView()->geometry(), QRect(-50, -51, 900, 701));
}

TEST_F(QvOverlayWindowTest, EachOverlayShowsTheClassImageAtItsOwnSizeAndARepaintDoesNotRebuildIt)
{
    QWidget small;
    small.resize(400, 300);
    QWidget large;
    large.resize(640, 480);
    auto first = QvAlertWindow::initWithAlertView(new QWidget, &small);
    auto second = QvAlertWindow::initWithAlertView(new QWidget, &large);
    const QColor image = QvSkinFixtures::colorOf("alert_window_background");
    for (QvAlertWindow *overlay : {first.get(), second.get()}) {
        const QImage pattern = overlay->backgroundPattern().toImage();
        ASSERT_EQ(pattern.size(), overlay->parentWidget()->size());
        EXPECT_EQ(QvSkinPixels::count(pattern, image), pattern.width() * pattern.height());
    }
    // The outline values of the alert windows; the colour is stored only.
    EXPECT_EQ(first->windowBackgroundColor(), QvSkinColors::blackColor());
    EXPECT_EQ(first->windowBorderColor(), QvSkinColors::greenColor());
    EXPECT_EQ(first->windowBorderWidth(), 1.0f);
    EXPECT_EQ(first->viewMargin(), 2.0f);
    EXPECT_EQ(first->topLeftCornerOffset(), 12.0f);

    small.show();
    first->show();
    const qint64 built = first->backgroundPattern().cacheKey();
    first->repaint();
    small.repaint();
    EXPECT_EQ(first->backgroundPattern().cacheKey(), built);
    first->setBackgroundColor(QvSkinColors::blackColor()); // the colour it holds
    EXPECT_EQ(first->backgroundPattern().cacheKey(), built);
    first->setBackgroundColor(QvSkinColors::redColor());
    EXPECT_NE(first->backgroundPattern().cacheKey(), built);
    EXPECT_EQ(first->windowBackgroundColor(), QvSkinColors::redColor());
    EXPECT_EQ(QvSkinPixels::count(first->backgroundPattern().toImage(), image), 400 * 300);
}

// One recording delegate per protocol: each logs "report".
#define QV_RECORDER(Protocol, message)                                                                  \
    class Protocol##Recorder final : public Protocol                                                    \
    {                                                                                                   \
    public:                                                                                             \
        Protocol##Recorder(QStringList *log, bool implements)                                           \
            : Protocol(implements ? std::initializer_list<QString> {QStringLiteral(#message)}           \
                                  : std::initializer_list<QString> {})                                  \
            , _log(log)                                                                                 \
        {                                                                                               \
        }                                                                                               \
        void message() override { _log->append(QStringLiteral("report")); }                             \
                                                                                                        \
    private:                                                                                            \
        QStringList *_log;                                                                              \
    };

QV_RECORDER(QvPopUpWindowDelegate, qvPopUpWindowDidDismiss)
QV_RECORDER(QvBigPopUpWindowDelegate, qvPopUpWindowDidDismiss)
QV_RECORDER(QvAlertWindowDelegate, qvAlertWindowDidDismiss)
QV_RECORDER(QvBigAlertWindowDelegate, qvBigAlertWindowDidDismiss)
QV_RECORDER(QvNotificationWindowDelegate, qvNotificationWindowDidDismiss)
QV_RECORDER(QvAddOnWindowwDelegate, qvAddOnWindowDidDismiss)
QV_RECORDER(QvSensitivityStagesWindowDelegate, qvQvSensitivityStagesWindowDidDismiss)
QV_RECORDER(QvMouseMatWindowDelegate, qvMouseMatWindowDidDismiss)
QV_RECORDER(QvManualCalibrationWindowDelegate, qvManualCalibrationWindowDidDismiss)
QV_RECORDER(QvPopupWindowWithTBGDelegate, qvPopupWindowWithTBGDidDismiss)
#undef QV_RECORDER

struct Made
{
    std::unique_ptr<QvOverlayWindow> window;
    std::unique_ptr<QvDelegate> delegate;
};

using Maker = std::function<Made(QWidget *view, QWidget *parent, QStringList *log, bool implements)>;

template<class Window, class Recorder, auto init, auto setDelegate>
Made make(QWidget *view, QWidget *parent, QStringList *log, bool implements)
{
    Made made;
    std::unique_ptr<Window> window = init(view, parent);
    if (!window)
        return made;
    auto recorder = std::make_unique<Recorder>(log, implements);
    ((*window).*setDelegate)(recorder.get());
    made.window = std::move(window);
    made.delegate = std::move(recorder);
    return made;
}

struct OverlayCase
{
    const char *name;
    Maker make;
    QStringList onClick;
    QStringList onHide;
};

const QStringList kReport {"report"};

const std::vector<OverlayCase> &overlayCases()
{
    static const std::vector<OverlayCase> cases {
        {"QvPopUpWindow",
         make<QvPopUpWindow, QvPopUpWindowDelegateRecorder, &QvPopUpWindow::initWithCustomView,
              &QvPopUpWindow::setPopupWindowDelegate>,
         kReport, {"report", "parent become"}},
        {"QvBigPopUpWindow",
         make<QvBigPopUpWindow, QvBigPopUpWindowDelegateRecorder, &QvBigPopUpWindow::initWithCustomView,
              &QvBigPopUpWindow::setPopupWindowDelegate>,
         kReport, {"report", "parent become"}},
        {"QvAlertWindow",
         make<QvAlertWindow, QvAlertWindowDelegateRecorder, &QvAlertWindow::initWithAlertView,
              &QvAlertWindow::setAlertWindowDelegate>,
         {"own resign", "parent become", "report"}, {"own resign", "parent become", "report"}},
        {"QvBigAlertWindow",
         make<QvBigAlertWindow, QvBigAlertWindowDelegateRecorder, &QvBigAlertWindow::initWithBigAlertView,
              &QvBigAlertWindow::setAlertWindowDelegate>,
         {"own resign", "parent become", "report"}, {"own resign", "parent become", "report"}},
        {"QvNotificationWindow",
         make<QvNotificationWindow, QvNotificationWindowDelegateRecorder, &QvNotificationWindow::initWithNotificationView,
              &QvNotificationWindow::setNotificationWindowDelegate>,
         kReport, {}},
        {"QvAddOnWindow",
         make<QvAddOnWindow, QvAddOnWindowwDelegateRecorder, &QvAddOnWindow::initWithAddOnView,
              &QvAddOnWindow::setAddOnWindowDelegate>,
         kReport, {}},
        {"QvSensitivityStagesWindow",
         make<QvSensitivityStagesWindow, QvSensitivityStagesWindowDelegateRecorder,
              &QvSensitivityStagesWindow::initWithSensitivityStagesView,
              &QvSensitivityStagesWindow::setSensitivityStagesWindowDelegate>,
         kReport, {}},
        {"QvMouseMatWindow",
         make<QvMouseMatWindow, QvMouseMatWindowDelegateRecorder, &QvMouseMatWindow::initWithMouseMatView,
              &QvMouseMatWindow::setMouseMatWindowDelegate>,
         kReport, {"own resign"}},
        {"QvManualCalibrationWindow",
         make<QvManualCalibrationWindow, QvManualCalibrationWindowDelegateRecorder,
              &QvManualCalibrationWindow::initWithManualCalibrationView,
              &QvManualCalibrationWindow::setManualCalibrationWindowDelegate>,
         kReport, {"own resign"}},
        {"QvPopupWindowWithTBG",
         make<QvPopupWindowWithTBG, QvPopupWindowWithTBGDelegateRecorder, &QvPopupWindowWithTBG::initWithPopupTBGView,
              &QvPopupWindowWithTBG::setPoupWindowWithTBGDelegate>,
         kReport, {"own resign"}},
    };
    return cases;
}

// A toolkit parent that records its key notices, shown and active.
class OverlayScene
{
public:
    explicit OverlayScene(const OverlayCase &overlayCase, bool implements = true, QWidget *view = nullptr)
    {
        parent.initWithContentRect(QRect(40, 40, 500, 400));
        made = overlayCase.make(view ? view : solidView({200, 100}, kViewColour).release(), &parent, &log, implements);
        recordKeyNotices(&parent, &log, "parent");
        if (made.window)
            recordKeyNotices(made.window.get(), &log, "own");
    }
    QvOverlayWindow *window() const { return made.window.get(); }
    void showAndClear()
    {
        window()->show();
        log.clear();
    }
    void clickBackdrop() { QTest::mouseClick(window()->contentView(), Qt::LeftButton, {}, QPoint(5, 5)); }

    QStringList log;
    QvBigWindow parent;
    Made made;
};

TEST_F(QvOverlayWindowTest, EachClassShowsHidesAndAnswersABackdropClickAsItsTableSays)
{
    for (const OverlayCase &c : overlayCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.make(nullptr, nullptr, nullptr, true).window); // no hosted view

        OverlayScene scene(c);
        ASSERT_TRUE(scene.window());
        ASSERT_TRUE(showActive(scene.parent));
        EXPECT_FALSE(scene.window()->isVisible()); // hidden after creation
        EXPECT_TRUE(scene.window()->canBecomeKeyWindow());
        scene.window()->show();
        EXPECT_EQ(scene.log, QStringList {"parent resign"});
        EXPECT_TRUE(scene.window()->isVisible());
        EXPECT_EQ(scene.window()->parentWindow(), &scene.parent);
        EXPECT_EQ(scene.window()->geometry(), scene.parent.rect());

        scene.log.clear();
        scene.clickBackdrop();
        EXPECT_EQ(scene.log, c.onClick);
        EXPECT_EQ(scene.window()->parentWindow(), nullptr);
        EXPECT_FALSE(scene.window()->isVisible());

        scene.showAndClear();
        scene.window()->hide();
        EXPECT_EQ(scene.log, c.onHide);
        EXPECT_EQ(scene.window()->parentWindow(), nullptr);
        EXPECT_FALSE(scene.window()->isVisible());

        // A click on a plain part of the hosted view falls through to the
        // backdrop.
        scene.showAndClear();
        QTest::mouseClick(scene.window()->hostedView(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(scene.log.contains("report"));
    }
}

TEST_F(QvOverlayWindowTest, ClicksOnACentreOrBackgroundViewAreNoBackdropClicks)
{
    const OverlayCase &alert = overlayCases()[2];
    for (const bool centre : {true, false}) {
        SCOPED_TRACE(centre ? "QvWindowCenterView" : "QvPopupWindowBackgroundView");
        auto host = solidView({200, 100}, kViewColour);
        QvView *background = centre ? static_cast<QvView *>(new QvWindowCenterView(host.get()))
                                    : static_cast<QvView *>(new QvPopupWindowBackgroundView(host.get()));
        background->setGeometry(0, 0, 200, 100);
        auto *field = new QLineEdit(host.get());
        field->setGeometry(10, 10, 80, 20);
        OverlayScene scene(alert, true, host.release());
        ASSERT_TRUE(showActive(scene.parent));
        scene.showAndClear();
        field->setFocus();
        QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(150, 80));
        EXPECT_TRUE(scene.log.isEmpty());
        EXPECT_EQ(scene.window()->parentWindow(), &scene.parent);
        EXPECT_EQ(field->hasFocus(), !centre); // the centre view ends editing
    }
}

TEST_F(QvOverlayWindowTest, APromptWithBackdropClicksDisabledIgnoresThem)
{
    OverlayScene scene(overlayCases()[9]);
    auto *prompt = static_cast<QvPopupWindowWithTBG *>(scene.window());
    ASSERT_TRUE(showActive(scene.parent));
    EXPECT_TRUE(prompt->backgroundClickEnabled());
    EXPECT_FALSE(prompt->isShowing());
    scene.showAndClear();
    EXPECT_TRUE(prompt->isShowing());
    prompt->setBackgroundClickEnabled(false);
    scene.clickBackdrop();
    EXPECT_TRUE(scene.log.isEmpty());
    EXPECT_TRUE(prompt->isShowing());
    EXPECT_EQ(prompt->parentWindow(), &scene.parent);
    prompt->hide();
    EXPECT_FALSE(prompt->isShowing());
}

TEST_F(QvOverlayWindowTest, ABigAlertWhoseDelegateLacksItsMessageDetachesAndLeavesTheKeyStatusAlone)
{
    OverlayScene scene(overlayCases()[3], false);
    ASSERT_TRUE(showActive(scene.parent));
    scene.showAndClear();
    scene.window()->hide();
    EXPECT_TRUE(scene.log.isEmpty());
    EXPECT_EQ(scene.window()->parentWindow(), nullptr);

    // A backdrop click still makes the parent key.
    scene.showAndClear();
    scene.window()->makeKeyWindow();
    ASSERT_TRUE(scene.window()->isKeyWindow());
    scene.clickBackdrop();
    EXPECT_TRUE(scene.log.isEmpty());
    EXPECT_TRUE(scene.parent.isKeyWindow());
}

TEST_F(QvOverlayWindowTest, AnOverlayWithoutAParentIsZeroSizedAndNeverShows)
{
    for (const OverlayCase &c : overlayCases()) {
        SCOPED_TRACE(c.name);
        QStringList log;
        Made made = c.make(new QWidget, nullptr, &log, true);
        ASSERT_TRUE(made.window);
        EXPECT_TRUE(made.window->geometry().isEmpty());
        made.window->show();
        EXPECT_FALSE(made.window->isVisible());
        EXPECT_EQ(made.window->parentWindow(), nullptr);
        made.window->hide();
        EXPECT_FALSE(made.window->isVisible());
        delete made.window->hostedView();
    }
}

TEST_F(QvOverlayWindowTest, ADestroyedDelegateIsNeverCalledAndAGoneParentLeavesALiveOverlay)
{
    OverlayScene scene(overlayCases()[2]);
    ASSERT_TRUE(showActive(scene.parent));
    scene.showAndClear();
    scene.made.delegate.reset();
    scene.clickBackdrop();
    EXPECT_EQ(scene.log, (QStringList {"own resign", "parent become"}));

    auto parent = std::make_unique<QWidget>();
    parent->resize(300, 200);
    auto overlay = QvNotificationWindow::initWithNotificationView(new QWidget, parent.get());
    overlay->show();
    parent.reset();
    EXPECT_EQ(overlay->parentWidget(), nullptr);
    overlay->hide(); // the parent is gone: nothing to detach from
}

TEST_F(QvOverlayWindowTest, AMissingPromptImageDrawsTheTranslucentShade)
{
    QWidget parent;
    parent.resize(200, 100);
    auto overlay = QvPopupWindowWithTBG::initWithPopupTBGView(new QWidget, &parent);
    const QImage pattern = overlay->backgroundPattern().toImage();
    EXPECT_EQ(QvSkinPixels::count(pattern, QColor(0, 0, 0, 153), {}, 2), 200 * 100);
}

// A window with actions on Ctrl+Q and Ctrl+Shift+Q.
struct QuitActions
{
    explicit QuitActions(QWidget *window, Qt::ShortcutContext context = Qt::WindowShortcut)
    {
        quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        other.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
        for (QAction *action : {&quit, &other}) {
            action->setShortcutContext(context);
            window->addAction(action);
        }
        QObject::connect(&quit, &QAction::triggered, [this] { ++quits; });
        QObject::connect(&other, &QAction::triggered, [this] { ++others; });
    }
    QAction quit;
    QAction other;
    int quits = 0;
    int others = 0;
};

TEST_F(QvOverlayWindowTest, AKeyPromptSwallowsCtrlQButNotCtrlShiftQ)
{
    QWidget parent;
    parent.resize(500, 400);
    QuitActions actions(&parent);
    ASSERT_TRUE(showActive(parent));
    auto host = solidView({200, 100}, kViewColour);
    auto *field = new QLineEdit(host.get());
    auto overlay = QvPopupWindowWithTBG::initWithPopupTBGView(host.release(), &parent);
    overlay->show();
    ASSERT_TRUE(overlay->isKeyWindow());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(actions.quits, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(actions.others, 1);
    field->setFocus();
    QTest::keyClicks(field, "q");
    EXPECT_EQ(field->text(), "q");

    overlay->hide();
    parent.setFocus();
    QTest::keyClick(&parent, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(actions.quits, 1);
}

TEST_F(QvOverlayWindowTest, APopUpWindowTakesEveryShortcutWhileTypingStillReachesItsFields)
{
    QWidget parent;
    parent.resize(500, 400);
    QuitActions actions(&parent);
    ASSERT_TRUE(showActive(parent));
    auto host = solidView({200, 100}, kViewColour);
    auto *field = new QLineEdit(host.get());
    auto overlay = QvPopUpWindow::initWithCustomView(host.release(), &parent);
    EXPECT_FALSE(overlay->canBecomeMainWindow());
    overlay->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(actions.quits + actions.others, 0);
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(QvOverlayWindowTest, TheNotificationWindowMadeByTheRegistryTracksThePointer)
{
    auto made = QvSkinToolkit::createWithCoder<QvNotificationWindow>("QvNotificationWindow", {});
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->hasMouseTracking());
}

} // namespace
} // namespace QvOverlayWindowTests

// The view layer the controls stand on: matrices, key equivalents, pointer
// tracking, first responders and optional delegate methods.
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace QvViewLayerTests {
namespace {

TEST(QvPlainMatrixTest, CellsLieOnTheGridAndOverlapWithNegativeSpacing)
{
    QvPlainMatrix matrix;
    matrix.renewRows(2, 3);
    matrix.setCellSize(QSizeF(40, 20));
    matrix.setIntercellSpacing(QSizeF(-4, 2));
    matrix.sizeToCells();
    EXPECT_EQ(matrix.size(), QSize(112, 42));
    EXPECT_EQ(matrix.cellFrameAtRow(1, 2), QRectF(72, 22, 40, 20));
    EXPECT_FALSE(matrix.autosizesCells());

    const struct
    {
        QPointF point;
        int row;
        int column;
    } cases[] = {
        {{1, 1}, 0, 0},
        {{37, 5}, 0, 1},   // where cells 0 and 1 overlap, the later one
        {{111, 41}, 1, 2},
        {{50, 21}, -1, -1}, // in the spacing between rows
        {{200, 5}, -1, -1},
    };
    for (const auto &c : cases) {
        int row = 7;
        int column = 7;
        EXPECT_EQ(matrix.getRow(&row, &column, c.point), c.row >= 0);
        EXPECT_EQ(row, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(column, c.column);
    }
}

TEST(QvPlainMatrixTest, RadioModeSelectsOneCellAndKeepsItUnlessEmptyIsAllowed)
{
    QvPlainMatrix matrix;
    matrix.setCellClass("QvPlainButtonCell");
    matrix.renewRows(1, 3);
    matrix.setCellSize(QSizeF(30, 20));
    matrix.sizeToCells();
    QSignalSpy actions(&matrix, &QvControl::action);

    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(45, 10));
    EXPECT_EQ(matrix.selectedColumn(), 1);
    EXPECT_EQ(matrix.cellAtRow(0, 1)->state(), QvOnState);
    EXPECT_EQ(actions.count(), 1);
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(75, 10));
    EXPECT_EQ(matrix.cellAtRow(0, 1)->state(), QvOffState);
    EXPECT_EQ(matrix.cellAtRow(0, 2)->state(), QvOnState);

    matrix.selectCellAtRow(-1, -1); // refused: an empty selection is not allowed
    EXPECT_EQ(matrix.selectedColumn(), 2);
    matrix.setAllowsEmptySelection(true);
    matrix.selectCellAtRow(-1, -1);
    EXPECT_EQ(matrix.selectedCell(), nullptr);
    EXPECT_EQ(matrix.cellAtRow(0, 2)->state(), QvOffState);

    matrix.setEnabled(false);
    QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(actions.count(), 2);
    EXPECT_EQ(matrix.selectedCell(), nullptr);
}

// A view that takes one key and records what reaches it.
class KeyView : public QvView
{
public:
    explicit KeyView(int key, QWidget *parent = nullptr)
        : QvView(parent)
        , _key(key)
    {
    }
    bool performKeyEquivalent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Control)
            return false; // the modifier's own press
        ++offered;
        if (event->key() != _key || !(event->modifiers() & Qt::ControlModifier))
            return false;
        ++taken;
        return true;
    }
    int offered = 0;
    int taken = 0;

private:
    int _key;
};

TEST(QvKeyEquivalentTest, AViewTakesItsKeyBeforeTheFocusedWidgetAndTheWindowsShortcuts)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    auto *first = new KeyView(Qt::Key_K);
    auto *second = new KeyView(Qt::Key_K);
    layout->addWidget(field);
    layout->addWidget(first);
    layout->addWidget(second);
    int shortcutK = 0;
    int shortcutJ = 0;
    QObject::connect(new QShortcut(QKeySequence("Ctrl+K"), &window), &QShortcut::activated, [&] { ++shortcutK; });
    QObject::connect(new QShortcut(QKeySequence("Ctrl+J"), &window), &QShortcut::activated, [&] { ++shortcutJ; });
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first->taken, 1);
    EXPECT_EQ(second->offered, 0); // the first view that answers ends it
    EXPECT_EQ(shortcutK, 0);
    EXPECT_TRUE(field->text().isEmpty());

    QTest::keyClick(field, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(first->offered, 2); // offered once, though it travels up to the window
    EXPECT_EQ(second->offered, 1);
    EXPECT_EQ(shortcutJ, 1);

    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), "a");
}

// A view that counts its pointer events.
class TrackingView : public QvView
{
public:
    using QvView::QvView;
    void mouseEntered(QPointF) override { ++entered; }
    void mouseExited(QPointF) override { ++exited; }
    void mouseMoved(QPointF) override { ++moved; }
    int entered = 0;
    int exited = 0;
    int moved = 0;
};

void pointerInAndOut(QWidget *view)
{
    QEnterEvent enter(QPointF(5, 5), view->mapTo(view->window(), QPointF(5, 5)), view->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(view, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), view->mapToGlobal(QPointF(6, 6)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
}

TEST(QvTrackingTest, KeyWindowAreasDeliverOnlyWhileTheWindowIsActive)
{
    QWidget window;
    auto *keyWindowOnly = new TrackingView(&window);
    auto *always = new TrackingView(&window);
    auto *alwaysWithMoves = new TrackingView(&window);
    // Away from the pointer's resting place at the window's origin.
    window.resize(200, 100);
    keyWindowOnly->setGeometry(100, 50, 20, 20);
    always->setGeometry(120, 50, 20, 20);
    alwaysWithMoves->setGeometry(140, 50, 20, 20);
    keyWindowOnly->setTrackingOptions(0x223);
    always->setTrackingOptions(0x281);
    alwaysWithMoves->setTrackingOptions(0x283);
    window.show();
    ASSERT_FALSE(window.isActiveWindow());

    for (QWidget *view : {static_cast<QWidget *>(keyWindowOnly), static_cast<QWidget *>(always),
                          static_cast<QWidget *>(alwaysWithMoves)})
        pointerInAndOut(view);
    EXPECT_EQ(keyWindowOnly->entered + keyWindowOnly->exited + keyWindowOnly->moved, 0);
    EXPECT_EQ(always->entered, 1);
    EXPECT_EQ(always->exited, 1);
    EXPECT_EQ(always->moved, 0); // entered and exited only
    EXPECT_EQ(alwaysWithMoves->moved, 1);

    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pointerInAndOut(keyWindowOnly);
    EXPECT_EQ(keyWindowOnly->entered, 1);
    EXPECT_EQ(keyWindowOnly->moved, 1);
    EXPECT_EQ(keyWindowOnly->exited, 1);

    // The exit test of buttons asks the window what lies under the point.
    EXPECT_TRUE(keyWindowOnly->windowHitTestIsSelf(keyWindowOnly->mapToGlobal(QPoint(5, 5))));
    EXPECT_FALSE(keyWindowOnly->windowHitTestIsSelf(always->mapToGlobal(QPoint(5, 5))));
}

TEST(QvFirstResponderTest, FocusFollowsMakeFirstResponderAndNoneClearsIt)
{
    QWidget window;
    auto *button = new QvPlainButton(&window);
    auto *view = new QvView(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_FALSE(QvView::makeFirstResponder(&window, view)); // a plain view takes no focus
    EXPECT_TRUE(QvView::makeFirstResponder(&window, button));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_TRUE(QvView::makeFirstResponder(&window, nullptr));
    EXPECT_EQ(window.focusWidget() ? window.focusWidget()->hasFocus() : false, false);
}

// A protocol of two optional methods and a delegate that implements one.
class SampleDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void first() {}
    virtual void second() {}
};

class FirstOnly final : public SampleDelegate
{
public:
    FirstOnly()
        : SampleDelegate({QStringLiteral("first")})
    {
    }
    void first() override { ++calls; }
    int calls = 0;
};

TEST(QvDelegateTest, ADelegateAnswersOnlyForTheMethodsItNames)
{
    FirstOnly delegate;
    EXPECT_TRUE(delegate.respondsToSelector("first"));
    EXPECT_FALSE(delegate.respondsToSelector("second"));
    EXPECT_FALSE(delegate.respondsToSelector("First"));
}

} // namespace
} // namespace QvViewLayerTests

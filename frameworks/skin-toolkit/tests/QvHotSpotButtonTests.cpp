// Hot-spot buttons: their pointer and delete reports, and what the key cell
// draws from the button's flags for each key shape.
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentKeyButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentKeyButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvTransparentQvKeyButton.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>

namespace QvHotSpotButtonTests {
namespace {

using namespace QvSkinPixels;

using QvHotSpotButtonTest = QvSkinTest;

class Recorder final : public QvTransparentButtonDelegate
{
public:
    Recorder()
        : QvTransparentButtonDelegate({"mouseEnteredWithIdentifier", "mouseEnteredWithSender", "mouseMovedWithSender",
                                       "mouseExitedWithIdentifier", "mouseExitedWithSender",
                                       "deleteEventCallbackWithSender"})
    {
    }
    void mouseEnteredWithIdentifier(std::int64_t tag) override { calls << QStringLiteral("enteredId %1").arg(tag); }
    void mouseEnteredWithSender(QvTransparentButton *) override { calls << "enteredSender"; }
    void mouseMovedWithSender(QvTransparentButton *) override { calls << "moved"; }
    void mouseExitedWithIdentifier(std::int64_t tag) override { calls << QStringLiteral("exitedId %1").arg(tag); }
    void mouseExitedWithSender(QvTransparentButton *) override { calls << "exitedSender"; }
    void deleteEventCallbackWithSender(QvTransparentButton *) override { calls << "delete"; }
    QStringList calls;
};

class KeyWindow final : public QWidget
{
public:
    int keyPresses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keyPresses;
        event->accept();
    }
};

struct ButtonWindow
{
    ButtonWindow()
    {
        window.resize(300, 80);
        button = new QvTransparentButton(&window);
        button->setGeometry(10, 10, 100, 40);
        button->setTag(12);
        button->setTransparentButtonDelegate(&recorder);
        other = new QWidget(&window);
        other->setGeometry(150, 10, 100, 40);
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        window.setFocus();
        // Showing may have entered the button already.
        recorder.calls.clear();
        button->setIsMouseHovered(false);
    }
    void enter() const
    {
        QEnterEvent event(QPointF(20, 20), QPointF(30, 30), button->mapToGlobal(QPointF(20, 20)));
        QApplication::sendEvent(button, &event);
    }
    void exitTo(QPoint inWindow) const { button->mouseExited(QPointF(button->mapFrom(&window, inWindow))); }

    Recorder recorder;
    KeyWindow window;
    QvTransparentButton *button = nullptr;
    QWidget *other = nullptr;
    bool active = false;
};

TEST_F(QvHotSpotButtonTest, PointerReportsFollowTheEnabledStateAndTheExitHitTest)
{
    ButtonWindow w;
    ASSERT_TRUE(w.active);
    w.enter();
    EXPECT_EQ(w.recorder.calls, QStringList({"enteredId 12", "enteredSender"}));
    EXPECT_TRUE(w.button->isMouseHovered());

    // Still over the button in the key window: one identifier report, the flag stays.
    w.recorder.calls.clear();
    w.exitTo(QPoint(50, 30));
    EXPECT_EQ(w.recorder.calls, QStringList({"exitedId 12"}));
    EXPECT_TRUE(w.button->isMouseHovered());

    // Really left for the other widget.
    w.recorder.calls.clear();
    w.exitTo(QPoint(200, 30));
    EXPECT_EQ(w.recorder.calls, QStringList({"exitedId 12", "exitedSender"}));
    EXPECT_FALSE(w.button->isMouseHovered());

    // Over the button while another window is key: the identifier twice, then the sender.
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.move(400, 400);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    w.button->setIsMouseHovered(true);
    w.recorder.calls.clear();
    w.exitTo(QPoint(50, 30));
    EXPECT_EQ(w.recorder.calls, QStringList({"exitedId 12", "exitedId 12", "exitedSender"}));
    EXPECT_FALSE(w.button->isMouseHovered());

    // Disabled: no pointer report at all, the flag unchanged.
    w.button->setEnabled(false);
    w.recorder.calls.clear();
    w.button->mouseEntered(QPointF(5, 5));
    w.button->mouseMoved(QPointF(6, 6));
    w.button->mouseExited(QPointF(200, 5));
    EXPECT_TRUE(w.recorder.calls.isEmpty());
    EXPECT_FALSE(w.button->isMouseHovered());
}

TEST_F(QvHotSpotButtonTest, DeleteOnASelectedKeyIsTheDelegatesAndOtherwiseReachesTheWindow)
{
    ButtonWindow w;
    ASSERT_TRUE(w.active);
    QTest::keyClick(&w.window, Qt::Key_Backspace);
    EXPECT_TRUE(w.recorder.calls.isEmpty());
    EXPECT_EQ(w.window.keyPresses, 1);

    w.button->setSelectionKey(true);
    QTest::keyClick(&w.window, Qt::Key_Backspace);
    EXPECT_EQ(w.recorder.calls, QStringList({"delete"}));
    EXPECT_EQ(w.window.keyPresses, 1);
    QTest::keyClick(&w.window, Qt::Key_Delete);
    EXPECT_EQ(w.recorder.calls, QStringList({"delete", "delete"}));
    EXPECT_EQ(w.window.keyPresses, 1);

    // Disabled keys still report deletes; other keys pass.
    w.button->setEnabled(false);
    w.window.setFocus();
    QTest::keyClick(&w.window, Qt::Key_Delete);
    EXPECT_EQ(w.recorder.calls.size(), 3);
    QTest::keyClick(&w.window, Qt::Key_A);
    EXPECT_EQ(w.window.keyPresses, 2);
}

TEST_F(QvHotSpotButtonTest, DefaultsDependOnTheInitialiserAndTheKeyButtonsClearTheHoverFlag)
{
    QvTransparentButton made;
    EXPECT_TRUE(made.hasHoverImage());
    EXPECT_EQ(made.highlightColor(), QColor(Qt::transparent));
    EXPECT_FALSE(made.connectedStatus());
    made.initWithFrame(QRectF(0, 0, 30, 20));
    EXPECT_FALSE(made.hasHoverImage());
    EXPECT_FALSE(made.highlightColor().isValid());

    made.setKeystrokeKey(4);
    made.setKeystrokeKey(0);
    EXPECT_TRUE(made.keystrokeKeyHighlight());
    EXPECT_EQ(made.keystrokeGroup(), 0);

    for (const char *name : {"QvTransparentQvKeyButton", "QvTransparentKeyButton"}) {
        auto object = QvSkinToolkit::create(QString::fromLatin1(name));
        auto *button = dynamic_cast<QvTransparentButton *>(object.get());
        ASSERT_NE(button, nullptr) << name;
        button->setIsMouseHovered(true);
        if (auto *key = dynamic_cast<QvTransparentKeyButton *>(button))
            key->initWithFrame(QRectF(0, 0, 10, 10));
        else
            static_cast<QvTransparentQvKeyButton *>(button)->initWithFrame(QRectF(0, 0, 10, 10));
        EXPECT_FALSE(button->isMouseHovered()) << name;
    }
}

// A key of the given identifier, 40 by 30, drawn by a key cell with its images.
struct Key
{
    explicit Key(const QString &identifier, int tag = 0)
    {
        button.resize(40, 30);
        button.setTag(tag);
        auto cell = std::make_unique<QvTransparentKeyButtonCell>();
        cell->initTextCell(QString());
        cell->setIdentifier(identifier);
        button.setCell(std::move(cell));
    }
    QImage grab() { return grabWithoutBackground(button); }
    QvTransparentButton button;
};

TEST_F(QvHotSpotButtonTest, AnOrdinaryKeyShowsItsHoverImageAndHighlightFill)
{
    const QColor hover = QvSkinFixtures::colorOf("key_hover");
    Key key("Q");
    EXPECT_EQ(key.grab().pixelColor(20, 15).alpha(), 0);

    key.button.setIsMouseHovered(true);
    EXPECT_TRUE(near(key.grab().pixelColor(20, 15), hover));
    key.button.setHighlightWithDisabledKey(true);
    EXPECT_TRUE(near(key.grab().pixelColor(20, 15), QvSkinFixtures::colorOf("key_hover_disabled")));
    key.button.setHighlightWithDisabledKey(false);
    key.button.setMacroKeysCovered(true);
    EXPECT_EQ(key.grab().pixelColor(20, 15).alpha(), 0);
    key.button.setMacroKeysCovered(false);
    key.button.setHasHoverImage(false);
    EXPECT_EQ(key.grab().pixelColor(20, 15).alpha(), 0);

    key.button.setIsMouseHovered(false);
    key.button.setColorHighlight(Qt::red);
    const QColor fill = key.grab().pixelColor(20, 15);
    EXPECT_EQ(fill.red(), 255);
    EXPECT_NEAR(fill.alpha(), 153, 2);
    key.button.setColorHighlight(Qt::black);
    EXPECT_EQ(key.grab().pixelColor(20, 15).alpha(), 0);
}

TEST_F(QvHotSpotButtonTest, SelectionOutlinesFollowTheKeyShape)
{
    // A selected space bar: the inner outline of the highlight step and the
    // selection outline, both green (stronger than the selection outline alone).
    Key spaceBar("SpaceBar");
    spaceBar.button.setSelectionKey(true);
    const QColor alone = spaceBar.grab().pixelColor(0, 15);
    spaceBar.button.setColorHighlight(Qt::blue);
    const QColor both = spaceBar.grab().pixelColor(0, 15);
    EXPECT_EQ(both.green(), 255);
    EXPECT_EQ(both.blue(), 0);
    EXPECT_GT(both.alpha(), alone.alpha());
    EXPECT_EQ(spaceBar.grab().pixelColor(20, 15).alpha(), 0); // not filled
    spaceBar.button.setSelectionKey(false);
    EXPECT_EQ(spaceBar.grab().pixelColor(0, 15).alpha(), 0);

    Key selectionOnly("SelectionOnlyKey");
    selectionOnly.button.setColorHighlight(Qt::red);
    EXPECT_EQ(count(selectionOnly.grab(), Qt::transparent, {}, 0), 40 * 30);
    selectionOnly.button.setSelectionKey(true);
    const QImage selected = selectionOnly.grab();
    EXPECT_EQ(selected.pixelColor(0, 15).green(), 255);
    EXPECT_EQ(selected.pixelColor(20, 15).alpha(), 0);

    // A selected trapezoid: its greenish stroke under the highlight fill.
    Key ths("THS");
    ths.button.setSelectionKey(true);
    ths.button.setColorHighlight(Qt::red);
    const QImage trapezoid = ths.grab();
    EXPECT_EQ(trapezoid.pixelColor(20, 15).red(), 255);
    EXPECT_EQ(trapezoid.pixelColor(1, 2).alpha(), 0); // outside the slanted side
    EXPECT_GT(trapezoid.pixelColor(20, 1).green(), 100);
    ths.button.setSelectionKey(false);
    EXPECT_LT(ths.grab().pixelColor(20, 1).green(), 20);
}

TEST_F(QvHotSpotButtonTest, PatternMarkingPutsTheUnderglowTriangleInTheCornerOfItsTag)
{
    struct Case
    {
        int tag;
        bool left;
    };
    for (const Case c : {Case {300, false}, Case {100, true}, Case {0, true}, Case {500, true}, Case {7, false}}) {
        Key key("UNDERGLOW", c.tag);
        key.button.setHasPatternStyle(true);
        const QImage image = key.grab();
        const QColor leftCorner = image.pixelColor(2, 27);
        const QColor rightCorner = image.pixelColor(37, 27);
        EXPECT_EQ((c.left ? leftCorner : rightCorner).alpha() > 150, true) << c.tag;
        EXPECT_EQ((c.left ? rightCorner : leftCorner).alpha(), 0) << c.tag;
        EXPECT_EQ(image.pixelColor(20, 15).alpha(), 0) << c.tag; // no key fill
    }
    Key ordinary("Q");
    ordinary.button.setHasPatternStyle(true);
    const QColor fill = ordinary.grab().pixelColor(20, 15);
    EXPECT_EQ(fill.green(), 255);
    EXPECT_NEAR(fill.alpha(), 64, 2);
}

TEST_F(QvHotSpotButtonTest, TheTransparentCellDrawsNothing)
{
    QvTransparentButton button;
    button.resize(40, 30);
    button.setTitle("HIDDEN");
    button.setSelectionKey(true);
    button.setColorHighlight(Qt::red);
    EXPECT_EQ(count(grabWithoutBackground(button), Qt::transparent, {}, 0), 40 * 30);
}

class QvHotSpotButtonWithoutResourcesTest : public QvSkinTest
{
protected:
    bool withFixtures() const override { return false; }
};

TEST_F(QvHotSpotButtonWithoutResourcesTest, AMissingHoverImageLeavesTheHoverUndrawnButTheFillsStay)
{
    Key key("Q");
    key.button.setIsMouseHovered(true);
    EXPECT_EQ(key.grab().pixelColor(20, 15).alpha(), 0);
    key.button.setColorHighlight(Qt::red);
    EXPECT_EQ(key.grab().pixelColor(20, 15).red(), 255);
}

} // namespace
} // namespace QvHotSpotButtonTests

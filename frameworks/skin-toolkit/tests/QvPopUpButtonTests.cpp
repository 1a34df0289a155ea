// Pop-up buttons: the face, adding items and the face title, the open
// menu's rows, choosing by click and Return, the pull-down rebuild, the
// account pull-down, the on-button pop-up and where the menus open.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItemView.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QTest>
#include <QWidgetAction>

namespace QvPopUpButtonTests {
namespace {

using namespace QvSkinPixels;

using QvPopUpButtonTest = QvSkinTest;

const QColor kArrowTop(250, 200, 60);
const QColor kArrowBottom(200, 40, 90);

// Records each action the target receives.
struct Receiver : QObject
{
    std::vector<QWidget *> senders;
};

template<class Button>
void attach(Button &button, Receiver &receiver)
{
    button.setTarget(&receiver);
    button.setAction([&receiver](QvPlainPopUpButton *sender) { receiver.senders.push_back(sender); });
}

// A window with the button at the point, shown.
struct Window
{
    QWidget widget;
    explicit Window(QPoint at = {100, 100}) { widget.setGeometry(at.x(), at.y(), 400, 300); }
};

template<class Button>
Button *addButton(Window &window, QRectF frame)
{
    auto *button = new Button(&window.widget); // owned by the window
    button->initWithFrame(frame);
    return button;
}

QvPopupMenuItemView *rowView(QvPlainPopUpButton &button, int index)
{
    return static_cast<QvPopupMenuItemView *>(button.itemAtIndex(index)->view());
}

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST_F(QvPopUpButtonTest, TheFaceShowsTheBackgroundAndTheArrowsAndIsShadedWhenDisabled)
{
    QvPopUpButton button;
    button.initWithFrame(QRectF(0, 0, 150, 26));
    ASSERT_EQ(button.height(), 24);
    const QColor background = QvSkinFixtures::colorOf("popup_longbox");
    const int ax = 150 - 18 + 2;

    QImage face = grab(button);
    EXPECT_TRUE(near(face.pixelColor(0, 0), background));
    EXPECT_TRUE(near(face.pixelColor(149, 23), background));
    // Upright below the middle (rows 13-18), mirrored above it (rows 4-9).
    EXPECT_TRUE(near(face.pixelColor(ax, 13), kArrowTop));
    EXPECT_TRUE(near(face.pixelColor(ax, 18), kArrowBottom));
    EXPECT_TRUE(near(face.pixelColor(ax, 4), kArrowBottom));
    EXPECT_TRUE(near(face.pixelColor(ax, 9), kArrowTop));

    button.setPullsDown(true);
    face = grab(button);
    EXPECT_TRUE(near(face.pixelColor(ax, 10), kArrowTop));
    EXPECT_TRUE(near(face.pixelColor(ax, 15), kArrowBottom));
    EXPECT_TRUE(near(face.pixelColor(ax, 5), background));
    EXPECT_TRUE(near(face.pixelColor(ax, 20), background));

    button.setEnabled(false);
    face = grab(button);
    EXPECT_TRUE(near(face.pixelColor(0, 0), background));
    const QColor shaded(qRound(background.red() * 0.4), qRound(background.green() * 0.4), qRound(background.blue() * 0.4));
    EXPECT_TRUE(near(face.pixelColor(1, 1), shaded));
    EXPECT_TRUE(near(face.pixelColor(148, 22), shaded));
}

TEST_F(QvPopUpButtonTest, TheFirstItemIsSelectedAndATitleFromOutsideShowsForOneDrawing)
{
    QvPopUpButton button;
    button.initWithFrame(QRectF(0, 0, 150, 26));
    button.addItemWithTitle("First");
    EXPECT_EQ(button.indexOfSelectedItem(), 0);
    EXPECT_EQ(button.title(), "First");
    button.addItemWithTitle("Second");
    EXPECT_EQ(button.indexOfSelectedItem(), 0);
    EXPECT_EQ(button.title(), "First");
    EXPECT_EQ(button.titleOfSelectedItem(), "First");

    button.setTitle("Given");
    (void)grab(button);
    EXPECT_EQ(button.title(), "Given");
    (void)grab(button);
    EXPECT_EQ(button.title(), "First");

    QvPopUpButton quiet;
    quiet.addItemWithTitle("Only", false);
    EXPECT_EQ(quiet.indexOfSelectedItem(), -1);
    EXPECT_TRUE(quiet.title().isEmpty());
    EXPECT_TRUE(quiet.titleOfSelectedItem().isNull());

    QvPopUpButton inserted;
    inserted.insertItemWithTitle("Inserted", 0);
    EXPECT_EQ(inserted.indexOfSelectedItem(), 0);
    EXPECT_EQ(inserted.title(), "Inserted");
}

TEST_F(QvPopUpButtonTest, TheRegistryMakesEveryClassAndACodedButtonIsLower)
{
    for (const char *name : {"QvPopUpButton", "QvPopUpButtonCell", "QvPopupMenuItem", "QvPopupMenuItemView",
                             "QvMenuItemSeparatorView", "QvLoginPopUpButton", "QvLoginPopUpButtonCell",
                             "QvPopUpButtonOnButton", "QvPopUpButtonOnButtonCell"})
        EXPECT_NE(QvSkinToolkit::create(name), nullptr) << name;
    auto button = QvSkinToolkit::createWithCoder<QvPopUpButton>("QvPopUpButton", {{QvNibKey::frame, QRectF(5, 5, 120, 26)}});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(120, 24));
    EXPECT_NE(dynamic_cast<QvPopUpButtonCell *>(button->cell()), nullptr);
    auto item = QvSkinToolkit::create<QvPopupMenuItem>("QvPopupMenuItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemView()->popupMenuItemLabel().stringValue, "item");
}

TEST_F(QvPopUpButtonTest, AnOpenMenuDrawsTheHighlightedRowGreenAndTheSelectedLabelGreen)
{
    Window window;
    auto *button = addButton<QvPopUpButton>(window, QRectF(20, 20, 150, 26));
    for (const char *title : {"Zero", "One", "Two"})
        button->addItemWithTitle(title);
    button->selectItemAtIndex(1);
    window.widget.show();
    button->openMenu();
    QvPlainMenu *menu = button->menu();
    ASSERT_TRUE(menu->isVisible());
    menu->setActiveAction(button->itemAtIndex(0)->widgetAction());
    const QImage open = grab(*menu);

    EXPECT_EQ(open.width(), 150);
    EXPECT_EQ(open.height(), 4 + 3 * 24 + 8);
    EXPECT_EQ(rowView(*button, 1)->geometry().top() - rowView(*button, 0)->geometry().top(), 4 + 24);
    const QColor green = QvSkinColors::greenColor();
    EXPECT_TRUE(near(open.pixelColor(10, 4 + 12), green));
    EXPECT_TRUE(near(open.pixelColor(10, 1), green));
    EXPECT_TRUE(near(open.pixelColor(0, 16), QvSkinColors::blackColor()));
    EXPECT_TRUE(near(open.pixelColor(149, 16), QvSkinColors::blackColor()));
    // Rows 1 and 2: black, row 1's label green (selected), row 2's grey.
    EXPECT_TRUE(near(open.pixelColor(10, 28 + 12), QvSkinColors::blackColor()));
    EXPECT_TRUE(near(open.pixelColor(10, 52 + 12), QvSkinColors::blackColor()));
    // The labels' strokes are thin and smoothed (how thin depends on which
    // face the stand-in fonts resolve to), so a green label is told by the
    // tint of its pixels rather than by their distance to the full green.
    const auto greenPixels = [&open](const QRect &area) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = open.pixelColor(x, y);
                found += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            }
        }
        return found;
    };
    EXPECT_GT(greenPixels(QRect(17, 29, 120, 20)), 0);
    EXPECT_EQ(greenPixels(QRect(17, 53, 120, 20)), 0);
    EXPECT_GT(count(open, QvSkinColors::srgb(150, 150, 150), QRect(17, 53, 120, 20), 40), 0);
    // Below the last row its 8 points are cleared.
    EXPECT_EQ(open.pixelColor(10, 4 + 72 + 4).alpha(), 0);

    menu->close();
    QvPopUpButton single;
    single.initWithFrame(QRectF(0, 0, 150, 26));
    single.addItemWithTitle("Alone");
    single.openMenu();
    single.menu()->setActiveAction(single.itemAtIndex(0)->widgetAction());
    const QImage alone = grab(*single.menu());
    EXPECT_EQ(alone.height(), 4 + 24 + 8);
    EXPECT_TRUE(near(alone.pixelColor(10, 1), green));
    EXPECT_TRUE(near(alone.pixelColor(10, 34), green));
    single.menu()->close();
}

TEST_F(QvPopUpButtonTest, AClickOrReturnOnAnEnabledRowSendsTheActionOnce)
{
    Window window;
    auto *button = addButton<QvPopUpButton>(window, QRectF(20, 20, 150, 26));
    Receiver receiver;
    attach(*button, receiver);
    for (const char *title : {"Zero", "One", "Off", "More"})
        button->addItemWithTitle(title);
    button->itemAtIndex(2)->setEnabled(false);
    auto submenu = std::make_unique<QvPlainMenu>();
    button->itemAtIndex(3)->setSubmenu(std::move(submenu));
    window.widget.show();

    button->openMenu();
    QTest::mouseClick(rowView(*button, 1), Qt::LeftButton, {}, QPoint(30, 12));
    ASSERT_EQ(receiver.senders.size(), 1u);
    EXPECT_EQ(receiver.senders[0], button);
    EXPECT_FALSE(button->menu()->isVisible());
    processEvents();
    EXPECT_EQ(button->indexOfSelectedItem(), 1);
    EXPECT_EQ(button->title(), "One");

    // A disabled row and a submenu row do nothing; the menu stays open.
    button->openMenu();
    QTest::mouseClick(rowView(*button, 2), Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseClick(rowView(*button, 3), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(receiver.senders.size(), 1u);
    EXPECT_TRUE(button->menu()->isVisible());
    // The submenu opens beside its row on hover and closes when another row is hovered.
    QvPlainMenu *inner = button->itemAtIndex(3)->submenu();
    inner->addItem(std::make_unique<QvPopupMenuItem>("Inner"));
    button->menu()->setActiveAction(button->itemAtIndex(3)->widgetAction());
    EXPECT_TRUE(inner->isVisible());
    EXPECT_GE(inner->geometry().left(), button->menu()->geometry().right());
    button->menu()->setActiveAction(button->itemAtIndex(1)->widgetAction());
    EXPECT_FALSE(inner->isVisible());

    // Return on the row under the pointer.
    QvPopupMenuItemView *row = rowView(*button, 0);
    QTest::mouseMove(row, QPoint(30, 14));
    row->updateBoundsTrackingTag();
    EXPECT_GT(row->boundsTrackingTag(), 0);
    ASSERT_EQ(QApplication::focusWidget(), row);
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(receiver.senders.size(), 2u);
    EXPECT_FALSE(button->menu()->isVisible());
    processEvents();
}

// The three owners whose pull-downs select the first of equal titles.
template<class Button>
void expectFirstOfEqualTitlesSelected()
{
    Window window;
    auto *button = addButton<Button>(window, QRectF(20, 20, 150, 26));
    button->setAutoenablesItems(false);
    button->setPullsDown(true);
    Receiver receiver;
    attach(*button, receiver);
    for (const char *title : {"Same", "Other", "Same"})
        button->addItemWithTitle(title);
    window.widget.show();
    for (int chosen : {2, 0}) {
        button->openMenu();
        QvPlainMenuItem *kept = button->itemAtIndex(chosen);
        QTest::mouseClick(rowView(*button, chosen), Qt::LeftButton, {}, QPoint(30, 12));
        processEvents();
        EXPECT_EQ(button->indexOfSelectedItem(), 0);
        EXPECT_EQ(button->numberOfItems(), 3);
        EXPECT_EQ(button->itemAtIndex(chosen), kept); // the same items, kept alive
    }
    EXPECT_EQ(receiver.senders.size(), 2u);
}

TEST_F(QvPopUpButtonTest, APullDownSelectsTheFirstOfEqualTitlesForEachOwner)
{
    expectFirstOfEqualTitlesSelected<QvPopUpButton>();
    expectFirstOfEqualTitlesSelected<QvLoginPopUpButton>();
    expectFirstOfEqualTitlesSelected<QvPopUpButtonOnButton>();
}

TEST_F(QvPopUpButtonTest, TheAccountPullDownShowsOnlyItsOwnTitle)
{
    Window window;
    auto *button = addButton<QvLoginPopUpButton>(window, QRectF(20, 20, 200, 26));
    button->setPullsDown(true);
    button->addItemWithTitle("Profile");
    EXPECT_EQ(button->indexOfSelectedItem(), -1);
    EXPECT_TRUE(button->title().isEmpty());
    button->addItemWithTitle("Sign out");
    button->selectItemAtIndex(0);
    EXPECT_EQ(button->indexOfSelectedItem(), 0);
    EXPECT_TRUE(button->titleOfSelectedItem().isNull());
    button->setUserIsLogin(true);
    EXPECT_TRUE(button->getUserIsLogin());

    // A long title: cut, right-aligned within 25 points of both sides.
    button->setTitle("someone.with.a.very.long.account.name@example.com");
    QImage face = grab(*button);
    const QColor titleGrey = QvSkinColors::srgb(200, 200, 200);
    int left = 200, right = -1;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (near(face.pixelColor(x, y), titleGrey, 30)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GE(left, 25);
    EXPECT_LT(left, 25 + 12);
    EXPECT_LT(right, 200 - 25);
    EXPECT_GT(right, 200 - 25 - 8);
    const QColor arrow = QvSkinFixtures::colorOf("acct_drpdwn");
    EXPECT_GT(count(face, arrow), 0);
    button->setPullsDown(false);
    EXPECT_EQ(count(grab(*button), arrow), 0);
    button->setPullsDown(true);

    // Its menu: Return chooses nothing and no label turns green.
    Receiver receiver;
    attach(*button, receiver);
    window.widget.show();
    button->openMenu();
    QvPopupMenuItemView *row = rowView(*button, 0);
    QTest::mouseMove(row, QPoint(30, 14));
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : button->menu();
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_TRUE(receiver.senders.empty());
    EXPECT_TRUE(button->menu()->isVisible());
    button->menu()->setActiveAction(nullptr);
    EXPECT_EQ(count(grab(*button->menu()), QvSkinColors::greenColor(), {}, 60), 0);
    button->menu()->close();
    processEvents();
    EXPECT_EQ(button->title(), "someone.with.a.very.long.account.name@example.com");
}

TEST_F(QvPopUpButtonTest, TheOnButtonPopUpDrawsNothingAndTakesTheChosenTitle)
{
    Window window;
    auto *beneath = new QvPlainButton(&window.widget);
    auto cell = std::make_unique<QvButtonCell>();
    cell->initTextCell("BENEATH");
    beneath->setCell(std::move(cell));
    beneath->setGeometry(20, 20, 150, 24);
    const QImage bare = grab(window.widget);

    auto *popUp = addButton<QvPopUpButtonOnButton>(window, QRectF(20, 20, 150, 26));
    popUp->addItemWithTitle("One");
    popUp->addItemWithTitle("Two");
    EXPECT_EQ(grab(window.widget), bare);
    popUp->setEnabled(false);
    EXPECT_EQ(grab(window.widget), bare);
    popUp->setEnabled(true);

    popUp->setTitle("Given");
    EXPECT_EQ(popUp->title(), "Given");
    window.widget.show();
    popUp->openMenu();
    QTest::mouseClick(rowView(*popUp, 1), Qt::LeftButton, {}, QPoint(30, 12));
    processEvents();
    EXPECT_EQ(popUp->title(), "Two");
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Two");
}

TEST_F(QvPopUpButtonTest, MenusOpenWhereTheirButtonsPlaceThem)
{
    for (const QPoint at : {QPoint(10, 10), QPoint(200, 40), QPoint(240, 250)}) {
        SCOPED_TRACE(at.x());
        Window window({150, 100});
        auto *button = addButton<QvPopUpButton>(window, QRectF(at, QSizeF(150, 26)));
        for (const char *title : {"Zero", "One", "Two", "Three"})
            button->addItemWithTitle(title);
        button->selectItemAtIndex(3);
        window.widget.show();
        button->openMenu();
        const QRect menu = button->menu()->geometry();
        const QRect face(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_LE(menu.x() + menu.width(), face.x() + face.width() - 7);
        EXPECT_GE(menu.y(), face.y() + face.height() - 8);
        button->menu()->close();
    }

    Window window;
    auto *account = addButton<QvLoginPopUpButton>(window, QRectF(50, 50, 150, 26));
    account->setPullsDown(true);
    account->addItemWithTitle("Profile");
    window.widget.show();
    account->openMenu();
    const QPoint below = account->mapToGlobal(QPoint(0, account->height()));
    EXPECT_EQ(account->menu()->geometry().topLeft(), below - QPoint(4, 0));
    account->menu()->close();
}

} // namespace
} // namespace QvPopUpButtonTests

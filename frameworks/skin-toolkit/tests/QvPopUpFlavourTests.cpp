// The large and the statistics pop-ups: their heights, faces and disabled
// looks, the rows of their open menus (highlight bands, check marks, label
// colours) and choosing a row; and the heights of all five newer flavours.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBig.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonWithSmallIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonWithIcon.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QTest>
#include <QWidgetAction>

#include <functional>

namespace QvPopUpFlavourTests {
namespace {

using namespace QvSkinPixels;

using QvPopUpFlavourTest = QvSkinTest;

const QColor kTick = QvSkinFixtures::colorOf("white_checkmark");
const QColor kPureGreen(0, 255, 0);

void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A shown window holding the button.
struct Window
{
    QWidget widget;
    Window() { widget.setGeometry(100, 100, 400, 300); }
};

template<class Button>
Button *addButton(Window &window, QRectF frame, std::initializer_list<const char *> titles)
{
    auto *button = new Button(&window.widget); // owned by the window
    button->initWithFrame(frame);
    for (const char *title : titles)
        button->addItemWithTitle(QString::fromLatin1(title));
    return button;
}

QWidget *rowView(QvPlainPopUpButton &button, int index)
{
    return button.itemAtIndex(index)->view();
}

// Opens the menu with the row highlighted (none for -1) and grabs it.
QImage openAndGrab(QvPlainPopUpButton &button, int highlighted)
{
    button.openMenu();
    QvPlainMenu *menu = button.menu();
    QvPlainMenuItem *item = highlighted < 0 ? nullptr : button.itemAtIndex(highlighted);
    menu->setActiveAction(item ? item->widgetAction() : nullptr);
    return grab(*menu);
}

struct HeightCase
{
    const char *className;
    qreal asked;
    int height;
    std::function<QWidget *(QWidget *parent, const QRectF &frame)> byFrame;
};

template<class Button>
QWidget *madeWithFrame(QWidget *parent, const QRectF &frame)
{
    auto *button = new Button(parent);
    button->initWithFrame(frame);
    return button;
}

TEST_F(QvPopUpFlavourTest, EachFlavourHasItsHeightFromAFrameAndFromADescription)
{
    const HeightCase cases[] = {
        {"QvPopUpButtonCustomBig", 26, 51, madeWithFrame<QvPopUpButtonCustomBig>},
        {"QvStatsPopUpButton", 26, 24, madeWithFrame<QvStatsPopUpButton>},
        {"QvPopupButtonWithIcon", 30, 42, madeWithFrame<QvPopupButtonWithIcon>},
        {"QvPopupButtonWithSmallIcon", 30, 28, madeWithFrame<QvPopupButtonWithSmallIcon>},
        {"QvPopupShareButtonWithIcon", 22, 15, madeWithFrame<QvPopupShareButtonWithIcon>},
    };
    QWidget parent;
    for (const HeightCase &row : cases) {
        SCOPED_TRACE(row.className);
        const QRectF frame(5, 7, 120, row.asked);
        QWidget *made = row.byFrame(&parent, frame);
        EXPECT_EQ(made->geometry(), QRect(5, 7, 120, row.height));
        auto described = QvSkinToolkit::createWithCoder<QvView>(row.className, {{QvNibKey::frame, frame}});
        ASSERT_NE(described, nullptr);
        EXPECT_EQ(described->geometry(), QRect(5, 7, 120, row.height));
    }
    QvPopupButtonWithIcon pullDown;
    pullDown.initWithFrame(QRectF(0, 0, 100, 20), true);
    EXPECT_EQ(pullDown.height(), 42);
    EXPECT_TRUE(pullDown.pullsDown());
}

TEST_F(QvPopUpFlavourTest, TheRegistryMakesEveryClassAndItemsFromANibShowItem)
{
    for (const char *name :
         {"QvPopUpButtonCustomBig", "QvPopUpButtonCustomBigCell", "QvPopUpMenuItemCustomBig", "QvPopUpMenuItemViewCustomBig",
          "QvStatsPopUpButton", "QvStatsPopUpButtonCell", "QvStatsPopupMenuItem", "QvStatsPopupMenuItemView",
          "QvPopupButtonWithIcon", "QvPopupButtonCellWithIcon", "QvPopupWithIconMenuItem", "QvPopupWithIconMenuItemView",
          "QvPopupButtonWithSmallIcon", "QvPopupButtonCellWithSmallIcon", "QvPopupWithSmallIconMenuItem",
          "QvPopupWithSmallIconMenuItemView", "QvPopupShareButtonWithIcon", "QvPopupShareButtonCellWithIcon",
          "QvPopupShareWithIconMenuItem", "QvPopupShareWithIconMenuItemView"})
        EXPECT_NE(QvSkinToolkit::create(name), nullptr) << name;
    auto big = QvSkinToolkit::create<QvPopUpMenuItemCustomBig>("QvPopUpMenuItemCustomBig");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->itemView()->popupMenuItemLabel().stringValue, "item");
    auto icon = QvSkinToolkit::createWithCoder<QvPopupWithIconMenuItem>("QvPopupWithIconMenuItem", {{QvNibKey::title, "Named"}});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->itemView()->popupMenuItemLabel().stringValue, "Named");
    EXPECT_EQ(icon->mappingType(), 0u);
}

TEST_F(QvPopUpFlavourTest, OpenMenusShowRowsOfEachFlavoursHeight)
{
    Window window;
    window.widget.show();
    struct Case
    {
        QvPlainPopUpButton *button;
        int rowHeight;
        int outside; // painted above the first and below the last row
    };
    auto *icon = new QvPopupButtonWithIcon(&window.widget);
    auto *small = new QvPopupButtonWithSmallIcon(&window.widget);
    auto *share = new QvPopupShareButtonWithIcon(&window.widget);
    for (const char *title : {"One", "Two", "Three"}) {
        icon->addItemWithTitle(title, 1);
        small->addItemWithTitle(title, 1);
        share->addItemWithTitle(title, 1);
    }
    const Case cases[] = {
        {addButton<QvPopUpButtonCustomBig>(window, QRectF(0, 0, 140, 26), {"One", "Two", "Three"}), 34, 0},
        {addButton<QvStatsPopUpButton>(window, QRectF(0, 0, 140, 26), {"One", "Two", "Three"}), 30, 0},
        {icon, 42, 12},
        {small, 24, 12},
        {share, 32, 12},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.rowHeight);
        const QImage open = openAndGrab(*row.button, -1);
        EXPECT_EQ(open.height(), 3 * row.rowHeight + row.outside);
        for (int index : {1, 2})
            EXPECT_EQ(rowView(*row.button, index)->geometry().top() - rowView(*row.button, index - 1)->geometry().top(),
                      row.rowHeight + (index == 1 ? row.outside / 3 : 0));
        row.button->menu()->close();
    }
}

TEST_F(QvPopUpFlavourTest, TheLargeFaceLiesInTheLowerPartAndIsBlackWhenDisabled)
{
    QvPopUpButtonCustomBig button;
    button.initWithFrame(QRectF(0, 0, 150, 26));
    button.addItemWithTitle("Weekly");
    const QColor face = QvSkinFixtures::colorOf("popup_stats");
    QImage shot = grabWithoutBackground(button);
    EXPECT_EQ(shot.pixelColor(5, 19).alpha(), 0);
    EXPECT_TRUE(near(shot.pixelColor(5, 20), face));
    EXPECT_TRUE(near(shot.pixelColor(149, 50), face));
    EXPECT_GT(count(shot, QvSkinColors::whiteColor(), QRect(16, 20, 100, 20), 40), 0); // the white title

    button.setEnabled(false);
    shot = grabWithoutBackground(button);
    EXPECT_TRUE(near(shot.pixelColor(0, 20), face));
    EXPECT_TRUE(near(shot.pixelColor(1, 21), QvSkinColors::blackColor()));
    EXPECT_TRUE(near(shot.pixelColor(148, 49), QvSkinColors::blackColor()));
    EXPECT_TRUE(near(shot.pixelColor(149, 50), face));
    EXPECT_EQ(count(shot, QvSkinColors::blackColor(), QRect(1, 21, 148, 29)), 148 * 29);
    EXPECT_EQ(shot.pixelColor(5, 10).alpha(), 0);

    // Its pull-down arrow sits on the face.
    button.setEnabled(true);
    button.setPullsDown(true);
    const QColor arrow = QvSkinFixtures::colorOf("arrwDwn_Hover_x1");
    EXPECT_EQ(count(grab(button), arrow, QRect(0, 0, 150, 21)), 0);
    EXPECT_GT(count(grab(button), arrow, QRect(0, 21, 150, 30)), 10);
}

TEST_F(QvPopUpFlavourTest, ALargeRowIsGreenBetweenBlackBandsAndShowsTheCheckMarkWhenOn)
{
    Window window;
    auto *button = addButton<QvPopUpButtonCustomBig>(window, QRectF(20, 20, 150, 26), {"Zero", "On", "Off"});
    button->itemAtIndex(1)->setState(QvOnState);
    window.widget.show();
    const QImage open = openAndGrab(*button, 0);
    ASSERT_EQ(open.width(), 150);
    const int y = 31; // below the label
    EXPECT_TRUE(near(open.pixelColor(0, y), QvSkinColors::blackColor()));
    for (int x : {4, 75, 146})
        EXPECT_TRUE(near(open.pixelColor(x, y), kPureGreen)) << x;
    EXPECT_TRUE(near(open.pixelColor(149, y), QvSkinColors::blackColor()));
    // Rows not highlighted are black with a light label.
    EXPECT_TRUE(near(open.pixelColor(75, 34 + 2), QvSkinColors::blackColor()));
    EXPECT_GT(count(open, QColor(204, 204, 204), QRect(12, 34 + 5, 100, 24), 30), 0);

    // The check mark of the item that is on begins 3 points from the left.
    const QRect onRow(0, 34, 40, 34);
    EXPECT_GT(count(open, kTick, onRow), 20);
    int left = 40;
    for (int x = 0; x < 40; ++x) {
        if (count(open, kTick, QRect(x, 34, 1, 34)) > 0) {
            left = x;
            break;
        }
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(count(open, kTick, QRect(0, 68, 40, 34)), 0);
    EXPECT_EQ(count(open, kTick, QRect(0, 0, 40, 34)), 0);
    button->menu()->close();
}

TEST_F(QvPopUpFlavourTest, AHighlightedStatisticsRowIsGreenAndItsLabelKeepsItsColour)
{
    Window window;
    auto *button = addButton<QvStatsPopUpButton>(window, QRectF(20, 20, 140, 26), {"Zero", "One"});
    window.widget.show();
    const QColor before(179, 179, 179); // white 0.7, as created
    const QColor unhighlighted(230, 230, 230);
    // Highlighted at its first drawing: the label as created.
    QImage open = openAndGrab(*button, 0);
    EXPECT_TRUE(near(open.pixelColor(75, 1), kPureGreen) && near(open.pixelColor(6, 15), kPureGreen));
    EXPECT_GT(count(open, before, QRect(12, 3, 120, 17), 12), 0);
    EXPECT_EQ(count(open, QvSkinColors::blackColor(), QRect(12, 3, 120, 17)), 0);
    // After a drawing without the highlight, white 0.9 also under it.
    open = openAndGrab(*button, -1);
    EXPECT_GT(count(open, unhighlighted, QRect(12, 3, 120, 17), 12), 0);
    open = openAndGrab(*button, 0);
    EXPECT_TRUE(near(open.pixelColor(75, 1), kPureGreen) && near(open.pixelColor(6, 15), kPureGreen));
    EXPECT_GT(count(open, unhighlighted, QRect(12, 3, 120, 17), 12), 0);
    EXPECT_EQ(count(open, before, QRect(12, 3, 120, 17), 12), 0);
    button->menu()->close();

    // Disabled: no shade, a light grey title.
    button->setEnabled(false);
    const QImage face = grab(*button);
    EXPECT_TRUE(near(face.pixelColor(1, 1), QvSkinFixtures::colorOf("popup_stats")));
    EXPECT_GT(count(face, QvSkinColors::lightGrayColor(), QRect(0, 0, 100, 24), 30), 0);
}

// A click on a row sends the action once; in a pull-down the first of
// equal titles ends up selected.
template<class Button>
void expectChoiceAndRebuild()
{
    Window window;
    auto *button = addButton<Button>(window, QRectF(20, 20, 150, 26), {"Same", "Other", "Same", "Off"});
    button->itemAtIndex(3)->setEnabled(false);
    int actions = 0;
    button->setTarget(button);
    button->setAction([&actions](QvPlainPopUpButton *) { ++actions; });
    window.widget.show();

    button->openMenu();
    QTest::mouseClick(rowView(*button, 1), Qt::LeftButton, {}, QPoint(30, 12));
    processEvents();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->indexOfSelectedItem(), 1);
    EXPECT_EQ(button->title(), "Other");
    button->openMenu();
    QTest::mouseClick(rowView(*button, 3), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(button->menu()->isVisible());
    button->menu()->close();

    button->setPullsDown(true);
    button->openMenu();
    QvPlainMenuItem *kept = button->itemAtIndex(2);
    QTest::mouseClick(rowView(*button, 2), Qt::LeftButton, {}, QPoint(30, 12));
    processEvents();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(button->indexOfSelectedItem(), 0);
    EXPECT_EQ(button->numberOfItems(), 4);
    EXPECT_EQ(button->itemAtIndex(2), kept);
}

TEST_F(QvPopUpFlavourTest, ARowChoosesItsItemAndAPullDownSelectsTheFirstOfEqualTitles)
{
    expectChoiceAndRebuild<QvPopUpButtonCustomBig>();
    expectChoiceAndRebuild<QvStatsPopUpButton>();
}

TEST_F(QvPopUpFlavourTest, ATitleFromOutsideShowsOnceAndReturnChoosesTheRowUnderThePointer)
{
    Window window;
    auto *button = addButton<QvPopUpButtonCustomBig>(window, QRectF(20, 20, 150, 26), {"First", "Second"});
    button->setTitle("Given");
    (void)grab(*button);
    EXPECT_EQ(button->title(), "Given");
    (void)grab(*button);
    EXPECT_EQ(button->title(), "First");

    int actions = 0;
    button->setTarget(button);
    button->setAction([&actions](QvPlainPopUpButton *) { ++actions; });
    window.widget.show();
    button->openMenu();
    auto *row = static_cast<QvPopUpMenuItemViewCustomBig *>(rowView(*button, 1));
    QTest::mouseMove(row, QPoint(30, 14));
    row->updateBoundsTrackingTag();
    ASSERT_EQ(QApplication::focusWidget(), row);
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(actions, 1);
    processEvents();
    EXPECT_EQ(button->title(), "Second");
}

} // namespace
} // namespace QvPopUpFlavourTests

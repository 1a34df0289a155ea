// The lighting-pattern pop-up: swatch rows without text and their borders,
// the face's swatch and arrows, the title operations, and choosing rows.
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QWidgetAction>
#include <QTest>

namespace QvPopUpPatternTests {
namespace {

using namespace QvSkinPixels;

using QvPopUpPatternTest = QvSkinTest;

const QColor kBorder = QColor::fromRgbF(0.25f, 0.25f, 0.25f);

struct PatternWindow
{
    explicit PatternWindow(std::initializer_list<const char *> titles)
    {
        widget.setGeometry(100, 100, 400, 300);
        button = new QvPopUpPatternButton(&widget);
        button->initWithFrame(QRectF(20, 20, 160, 26));
        for (const char *title : titles)
            button->addItemWithTitle(QString::fromLatin1(title));
    }
    [[nodiscard]] QvPopUpPatternMenuItemView *row(int index) const
    {
        return static_cast<QvPopUpPatternMenuItem *>(button->itemAtIndex(index))->itemView();
    }
    QWidget widget;
    QvPopUpPatternButton *button = nullptr;
};

TEST_F(QvPopUpPatternTest, RowsAreSwatchesWithoutTextFramedAtTheEndsOfTheMenu)
{
    PatternWindow w({"SUNSET", "MONOCHROME", "NOT A PATTERN"});
    const QImage first = grabWithoutBackground(*w.row(0));
    const QImage middle = grabWithoutBackground(*w.row(1));
    const QImage last = grabWithoutBackground(*w.row(2));
    ASSERT_EQ(first.width(), 160);
    EXPECT_TRUE(near(first.pixelColor(6, 15), Qt::red, 20));
    EXPECT_TRUE(near(first.pixelColor(153, 15), Qt::yellow, 20));
    EXPECT_TRUE(near(middle.pixelColor(80, 15), Qt::green));
    EXPECT_EQ(last.pixelColor(80, 15).alpha(), 0); // borders only

    // Top line on the first row, bottom line on the last, none on the middle one.
    EXPECT_TRUE(near(first.pixelColor(80, 0), kBorder));
    EXPECT_FALSE(near(first.pixelColor(80, 29), kBorder));
    EXPECT_TRUE(near(last.pixelColor(80, 29), kBorder));
    EXPECT_FALSE(near(last.pixelColor(80, 0), kBorder));
    EXPECT_FALSE(near(middle.pixelColor(80, 0), kBorder));
    EXPECT_FALSE(near(middle.pixelColor(80, 29), kBorder));
    // Side lines inside black edge strips.
    EXPECT_TRUE(near(middle.pixelColor(2, 15), kBorder));
    EXPECT_TRUE(near(middle.pixelColor(0, 15), Qt::black));

    PatternWindow lone({"INWARD"});
    const QImage both = grabWithoutBackground(*lone.row(0));
    EXPECT_TRUE(near(both.pixelColor(80, 0), kBorder));
    EXPECT_TRUE(near(both.pixelColor(80, 29), kBorder));
}

TEST_F(QvPopUpPatternTest, AHighlightedRowIsFramedInLightGrey)
{
    PatternWindow w({"MONOCHROME", "SUNSET"});
    w.widget.show();
    w.button->openMenu();
    w.button->menu()->setActiveAction(w.button->itemAtIndex(0)->widgetAction());
    // The light frame's right side, over the green swatch.
    const QImage row = grabWithoutBackground(*w.row(0));
    EXPECT_GT(row.pixelColor(156, 15).red(), 100);
    EXPECT_EQ(row.pixelColor(150, 15).red(), 0);
    w.button->menu()->setActiveAction(nullptr);
    EXPECT_EQ(grabWithoutBackground(*w.row(0)).pixelColor(156, 15).red(), 0);
    w.button->menu()->cancelTracking();
}

TEST_F(QvPopUpPatternTest, TheFaceShowsTheSelectedSwatchBesideItsArrows)
{
    PatternWindow w({"MONOCHROME", "NOT A PATTERN", "CUSTOM"});
    const QColor arrow = QvSkinFixtures::colorOf("arrwDwn_Hover_x1");
    QImage face = grabWithoutBackground(*w.button);
    EXPECT_TRUE(near(face.pixelColor(60, 12), Qt::green));
    const QRect arrowArea(160 - 18, 0, 18, 26);
    const int doubleArrow = count(face, arrow, arrowArea);
    EXPECT_GT(doubleArrow, 0);

    w.button->setPullsDown(true);
    face = grabWithoutBackground(*w.button);
    const int singleArrow = count(face, arrow, arrowArea);
    EXPECT_GT(singleArrow, 0);
    EXPECT_LT(singleArrow, doubleArrow);
    w.button->setPullsDown(false);

    w.button->selectItemAtIndex(1);
    face = grabWithoutBackground(*w.button);
    EXPECT_TRUE(near(face.pixelColor(60, 12), QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3)));

    // "CUSTOM" draws the cell's stops.
    w.button->addItemWithTitle("CUSTOM", {Qt::blue, Qt::red}, {0.0, 1.0, 0.5}, false);
    EXPECT_EQ(w.button->numberOfItems(), 3); // not added
    EXPECT_EQ(w.button->title(), "CUSTOM");
    w.button->selectItemAtIndex(2);
    face = grabWithoutBackground(*w.button);
    EXPECT_TRUE(near(face.pixelColor(3, 12), Qt::blue, 20));
    EXPECT_TRUE(near(face.pixelColor(138, 12), Qt::red, 20));

    // Nothing selected: the background and the arrow only.
    w.button->selectItemAtIndex(-1);
    face = grabWithoutBackground(*w.button);
    EXPECT_TRUE(near(face.pixelColor(60, 12), QvSkinFixtures::colorOf("popup_stats")));
}

TEST_F(QvPopUpPatternTest, TitlesFollowTheFirstItemTheButtonAndTheDismissedChoice)
{
    PatternWindow w({"BANANA", "SUNSET"});
    EXPECT_EQ(w.button->title(), "BANANA");
    EXPECT_EQ(w.button->titleOfSelectedItem(), "BANANA");
    w.button->setTitle("Given");
    EXPECT_EQ(w.button->title(), "Given");
    auto *cell = static_cast<QvPopUpPatternButtonCell *>(w.button->cell());
    EXPECT_TRUE(cell->drawTempTitle());
    w.button->selectItemAtIndex(1);
    cell->dismissPopUp();
    EXPECT_EQ(w.button->title(), "SUNSET");

    QvPopUpPatternButton other;
    other.addItemWithTitle("INWARD", false);
    EXPECT_EQ(other.indexOfSelectedItem(), -1);
    other.insertItemWithTitle("BANANA", 0);
    EXPECT_EQ(other.numberOfItems(), 2);
    EXPECT_EQ(other.itemAtIndex(0)->title(), "BANANA");
}

TEST_F(QvPopUpPatternTest, ChoosingInAPullDownSelectsTheFirstOfEqualTitlesAndDisabledRowsDoNothing)
{
    PatternWindow w({"SUNSET", "INWARD", "INWARD"});
    w.button->setPullsDown(true);
    int actions = 0;
    w.button->setTarget(w.button);
    w.button->setAction([&actions](QvPlainPopUpButton *) { ++actions; });
    w.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.widget));

    w.button->openMenu();
    QvPopUpPatternMenuItemView *second = w.row(2);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(30, 14));
    EXPECT_EQ(actions, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.button->indexOfSelectedItem(), 1);
    EXPECT_EQ(w.button->numberOfItems(), 3);
    EXPECT_EQ(w.row(2), second); // the rows survive the rebuild

    w.button->itemAtIndex(0)->setEnabled(false);
    w.button->openMenu();
    QTest::keyClick(w.row(0), Qt::Key_Return);
    QTest::mouseClick(w.row(0), Qt::LeftButton, {}, QPoint(30, 14));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(w.button->indexOfSelectedItem(), 1);
    w.button->menu()->cancelTracking();

    // Return on an enabled row chooses it.
    w.button->openMenu();
    QTest::keyClick(w.row(1), Qt::Key_Return);
    EXPECT_EQ(actions, 2);
}

TEST_F(QvPopUpPatternTest, TheRegistryMakesTheFourClasses)
{
    for (const char *name : {"QvPopUpPatternButton", "QvPopUpPatternButtonCell", "QvPopUpPatternMenuItem",
                             "QvPopUpPatternMenuItemView"})
        EXPECT_NE(QvSkinToolkit::create(QString::fromLatin1(name)), nullptr) << name;
    auto button = QvSkinToolkit::createWithCoder<QvPopUpPatternButton>("QvPopUpPatternButton",
                                                                       {{"frame", QRectF(0, 0, 120, 30)}});
    EXPECT_EQ(button->height(), 28);
}

} // namespace
} // namespace QvPopUpPatternTests

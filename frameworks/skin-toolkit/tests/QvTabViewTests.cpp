// Tab views: the row's geometry and each item's tab, label colours from the
// view or the item, the themed item's disabled colour, the marker of the
// settings tab view, canDrag, and a click that ends a field's editing.
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabCompressedItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabView.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewCompressed.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewWithColoredBackground.h"
#include "frameworks/skin-toolkit/Classes/View/QvBorderlessWithCustomHeightTabView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvRegularTabViewItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvTabView.h"
#include "frameworks/skin-toolkit/Classes/View/QvTabViewItem.h"
#include "frameworks/skin-toolkit/Classes/View/QvThemedTabView.h"
#include "frameworks/skin-toolkit/Classes/View/QvThemedTabViewItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace QvTabViewTests {
namespace {

using namespace QvSkinPixels;

using QvTabViewTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

template<class Item>
Item *add(QvPlainTabView &view, const QString &label)
{
    auto item = std::make_unique<Item>(label.toLower());
    item->setLabel(label);
    Item *raw = item.get();
    view.addTabViewItem(std::move(item));
    return raw;
}

TEST_F(QvTabViewTest, ThreeTabsOfTheLargeViewAre145WideAndOneCanBeNarrower)
{
    QvTabView view;
    view.resize(500, 200);
    QvTabViewItem *items[] = {add<QvTabViewItem>(view, "Keys"), add<QvTabViewItem>(view, "Lights"),
                              add<QvTabViewItem>(view, "Macros")};
    EXPECT_EQ(view.totalTabsLength(3), 435.0);
    EXPECT_EQ(view.tabHeight(), 44.0);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(items[index]->itemWidth(), 145);
        EXPECT_EQ(items[index]->tabRect(), QRectF(145.0 * index, 0, 145, 44));
        EXPECT_EQ(items[index]->sizeOfLabel(false), QSizeF(145, 32));
    }
    items[1]->setItemWidth(100);
    EXPECT_EQ(items[1]->tabRect().width(), 100.0);
    EXPECT_EQ(view.totalTabsLength(3), 435.0);

    // The other views' rows and heights.
    EXPECT_EQ(QvBorderlessTabView().totalTabsLength(3), 390.0);
    EXPECT_EQ(QvBorderlessTabView().tabHeight(), 23.0);
    EXPECT_EQ(QvBorderlessTabViewCompressed().totalTabsLength(2), 200.0);
    EXPECT_EQ(QvThemedTabView().tabHeight(), 23.0);
    EXPECT_EQ(QvBorderlessWithCustomHeightTabView().totalTabsLength(4), 525.0);
    EXPECT_EQ(QvBorderlessWithCustomHeightTabView().tabHeight(), 33.0);

    // The compressed and themed tabs start 10 in.
    QvBorderlessTabViewCompressed compressed;
    compressed.resize(300, 100);
    EXPECT_EQ(add<QvBorderlessTabCompressedItem>(compressed, "A")->tabRect(), QRectF(10, 0, 100, 23));
    EXPECT_EQ(add<QvBorderlessTabCompressedItem>(compressed, "B")->tabRect(), QRectF(110, 0, 100, 23));
}

TEST_F(QvTabViewTest, LabelsTakeTheViewsColoursOrTheItemsOwn)
{
    QvBorderlessTabView view;
    view.resize(300, 100);
    auto *first = add<QvBorderlessTabViewItem>(view, "One");
    auto *second = add<QvBorderlessTabViewItem>(view, "Two");
    EXPECT_EQ(first->labelColor(), QvSkinColors::whiteColor());
    EXPECT_EQ(second->labelColor(), QvSkinColors::grayColor());
    view.setSelectedTextColor(QvSkinColors::orangeColor());
    view.setNormalTextColor(QvSkinColors::redColor());
    EXPECT_EQ(first->labelColor(), QvSkinColors::orangeColor());
    EXPECT_EQ(second->labelColor(), QvSkinColors::redColor());

    // Fixed colours whatever the view holds.
    QvBorderlessWithCustomHeightTabView settings;
    settings.setSelectedTextColor(QvSkinColors::orangeColor());
    auto *regular = add<QvRegularTabViewItem>(settings, "General");
    auto *other = add<QvRegularTabViewItem>(settings, "Advanced");
    EXPECT_EQ(regular->labelColor(), QvSkinColors::greenColor());
    EXPECT_EQ(other->labelColor(), QvSkinColors::whiteColor());

    // In a tab view without label colours an item keeps its defaults.
    QvPlainTabView plain;
    auto *stray = add<QvTabViewItem>(plain, "Stray");
    EXPECT_EQ(stray->labelColor(), QvSkinColors::whiteColor());
    plain.resize(300, 100);
    EXPECT_FALSE(grab(plain).isNull());
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_F(QvTabViewTest, TheLargeViewRedrawsOnlyWhenAColourChanges)
{
    QvTabView view;
    view.resize(450, 100);
    add<QvTabViewItem>(view, "Keys");
    view.setSelectedTextColor(QvSkinColors::orangeColor());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    PaintCounter counter;
    view.installEventFilter(&counter);
    view.setSelectedTextColor(QvSkinColors::orangeColor());
    view.setNormalTextColor(QColor());
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    view.setNormalTextColor(QvSkinColors::redColor());
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000));
}

TEST_F(QvTabViewTest, ADisabledThemedTabIsFaintEvenWhenSelectedAndStillSelectable)
{
    QvThemedTabView view;
    view.resize(300, 120);
    auto *first = add<QvThemedTabViewItem>(view, "Keys");
    auto *second = add<QvThemedTabViewItem>(view, "Lights");
    second->setDisabled(true);
    QTest::mouseClick(&view, Qt::LeftButton, {}, second->tabRect().center().toPoint());
    EXPECT_EQ(view.selectedTabViewItem(), second);
    EXPECT_EQ(second->labelColor(), QvSkinColors::calibratedWhite(0.2f, 0.7f));
    EXPECT_EQ(first->labelColor(), QvSkinColors::grayColor());

    // The label over "tab_selected.png": white 0.2 at 0.7 over the fixture colour.
    const QImage image = grab(view);
    const QColor tab = fixture("tab_selected");
    EXPECT_TRUE(near(image.pixelColor(second->tabRect().topLeft().toPoint() + QPoint(2, 2)), tab));
    // Glyph cores darken the red channel towards 0.7 x 51 + 0.3 x 175 = 88;
    // nothing in the tab is lighter than the image.
    int dark = 0;
    int light = 0;
    const QRect area = second->tabRect().toRect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark += c.red() < 130 ? 1 : 0;
            light += c.green() > tab.green() + 30 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(light, 0);
    EXPECT_TRUE(near(image.pixelColor(first->tabRect().topLeft().toPoint() + QPoint(2, 2)), fixture("tab_normal")));

    // A hidden label leaves the tab selectable and comes back at once.
    first->hideText(true);
    EXPECT_EQ(count(grab(view), QvSkinColors::grayColor(), first->tabRect().toRect(), 20), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, first->tabRect().center().toPoint());
    EXPECT_EQ(view.selectedTabViewItem(), first);
    first->hideText(false);
    EXPECT_GT(count(grab(view), QvSkinColors::greenColor(), first->tabRect().toRect(), 60), 5);
}

TEST_F(QvTabViewTest, TheSettingsViewMarksOnlyASelectedRegularTabAmongTheFirstThree)
{
    QvBorderlessWithCustomHeightTabView view;
    view.resize(600, 100);
    QvRegularTabViewItem *items[] = {add<QvRegularTabViewItem>(view, "A"), add<QvRegularTabViewItem>(view, "B"),
                                     add<QvRegularTabViewItem>(view, "C"), add<QvRegularTabViewItem>(view, "D")};
    auto *plain = add<QvTabViewItem>(view, "E");
    // W = 40, H = 3: x = tab x + w - 40 - (20, 36, 18), width 40 + (-4, 28, -16).
    struct Row
    {
        double leftOfEnd;
        double width;
    };
    const Row rows[] = {{20, 36}, {36, 68}, {18, 24}};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        view.selectTabViewItem(items[index]);
        const QRectF tab = items[index]->tabRect();
        const auto marker = view.markerRect(*items[index], tab);
        ASSERT_TRUE(marker);
        EXPECT_EQ(*marker, QRectF(tab.right() - 40 - rows[index].leftOfEnd, tab.y(), rows[index].width, 3));
        EXPECT_FALSE(view.markerRect(*items[(index + 1) % 3], items[(index + 1) % 3]->tabRect()));
        const QImage image = grab(view);
        EXPECT_EQ(count(image, fixture("menu_tab"), {}, 4), int(rows[index].width) * 3);
    }
    view.selectTabViewItem(items[3]);
    EXPECT_FALSE(view.markerRect(*items[3], items[3]->tabRect()));
    view.selectTabViewItem(plain);
    EXPECT_FALSE(view.markerRect(*plain, plain->tabRect()));
    EXPECT_EQ(count(grab(view), fixture("menu_tab"), {}, 4), 0);
}

TEST_F(QvTabViewTest, CanDragIsNoAfterLoadingAndAfterEveryLabelDrawing)
{
    auto view = QvSkinToolkit::createWithCoder<QvTabView>("QvTabView", {{QvNibKey::frame, QRectF(5, 5, 450, 120)}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->geometry(), QRect(5, 5, 450, 120));
    EXPECT_FALSE(view->canDrag());
    add<QvTabViewItem>(*view, "Keys");
    view->setCanDrag(true);
    EXPECT_TRUE(view->canDrag());
    (void)grab(*view);
    EXPECT_FALSE(view->canDrag());
    EXPECT_TRUE(view->mouseDownCanMoveWindow());
    EXPECT_FALSE(QvBorderlessTabViewWithColoredBackground().mouseDownCanMoveWindow());
}

TEST_F(QvTabViewTest, ClickingATabEndsTheEditingOfAFieldAndSelectsTheTab)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(QStringLiteral("name"));
    auto *view = new QvTabView;
    view->setMinimumSize(450, 120);
    layout->addWidget(field);
    layout->addWidget(view);
    add<QvTabViewItem>(*view, "Keys");
    auto *lights = add<QvTabViewItem>(*view, "Lights");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::mouseClick(view, Qt::LeftButton, {}, lights->tabRect().center().toPoint());
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), "name");
    EXPECT_EQ(view->selectedTabViewItem(), lights);
}

TEST_F(QvTabViewTest, TheColouredBackgroundIsOnlyBlackAndItemsShowTheirViews)
{
    QvBorderlessTabViewWithColoredBackground view;
    view.resize(200, 100);
    auto *item = add<QvBorderlessTabViewItem>(view, "Only");
    auto *page = new QWidget;
    item->setView(page);
    EXPECT_EQ(count(grab(view), QColor(0, 0, 0), QRect(0, 0, 200, 20)), 200 * 20);
    EXPECT_EQ(view.contentStack()->currentWidget(), page);
}

} // namespace
} // namespace QvTabViewTests

// The dark table, the notification list and the warranty list: their skin
// from a nib, the cells their columns get, and how their cells draw and
// take clicks.
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableHeaderCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableHeaderTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableHeaderView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWarrantyTableView.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvTableTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace QvTableViewTests {
namespace {

using namespace QvTableTests;

class QvTableViewTest : public QvSkinTest
{
};

// The leftmost column of the image in the area where a pixel has the colour, -1 for none.
int leftmostColumnOf(const QImage &image, const QColor &color, QRect area, int tolerance = 3)
{
    area &= image.rect();
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (QvSkinPixels::near(image.pixelColor(x, y), color, tolerance))
                return x;
        }
    }
    return -1;
}

TEST_F(QvTableViewTest, ANibTableGetsItsOwnDataCellPerColumnAndSkinnedHeaderAndCornerViews)
{
    auto table = QvSkinToolkit::createWithCoder<QvTableView>("QvTableView", nib({"NAME", "DPI", "COLOUR"}));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfColumns(), 3);
    std::set<QvCell *> cells;
    for (int column = 0; column < 3; ++column) {
        auto *cell = dynamic_cast<QvTableViewTextFieldCell *>(table->tableColumnAt(column)->dataCell());
        ASSERT_TRUE(cell) << column;
        EXPECT_TRUE(cell->isEditable());
        EXPECT_FALSE(cell->drawsBackground());
        cells.insert(cell);
    }
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(table->backgroundColor(), QvSkinColors::blackColor());
    EXPECT_EQ(table->focusRingType(), QvFocusRingType::None);
    EXPECT_FALSE(table->highlightColorForCell(table->tableColumnAt(0)->dataCell()));
    ASSERT_TRUE(dynamic_cast<QvTableHeaderView *>(table->headerView()));
    EXPECT_EQ(table->headerView()->frame(), QRectF(0, 0, 400, kHeaderHeight));
    ASSERT_TRUE(qobject_cast<QvTableViewCornerView *>(table->cornerView()));
    EXPECT_EQ(table->cornerView()->geometry(), QRect(0, 0, 15, int(kHeaderHeight)));
}

TEST_F(QvTableViewTest, ANibWithoutHeaderOrCornerViewGetsSkinnedOnesWithZeroFrames)
{
    auto table = QvSkinToolkit::createWithCoder<QvTableView>("QvTableView", nib({"NAME"}, 100, false));
    ASSERT_TRUE(dynamic_cast<QvTableHeaderView *>(table->headerView()));
    EXPECT_EQ(table->headerView()->frame(), QRectF());
    ASSERT_TRUE(qobject_cast<QvTableViewCornerView *>(table->cornerView()));
    EXPECT_EQ(table->cornerView()->geometry(), QRect());
}

TEST_F(QvTableViewTest, ATableMadeInCodeStaysUnskinned)
{
    for (const char *name : {"QvTableView", "QvNotificationTableView", "QvMacroTableView", "QvImportExportTableView"}) {
        SCOPED_TRACE(name);
        auto table = QvSkinToolkit::create<QvPlainTableView>(QString::fromLatin1(name));
        ASSERT_TRUE(table);
        table->addTableColumn(std::make_unique<QvTableColumn>("NAME"));
        EXPECT_NE(table->backgroundColor(), QvSkinColors::blackColor());
        EXPECT_EQ(table->focusRingType(), QvFocusRingType::Default);
        EXPECT_FALSE(dynamic_cast<QvTableHeaderView *>(table->headerView()));
        EXPECT_FALSE(qobject_cast<QvTableViewCornerView *>(table->cornerView()));
        EXPECT_EQ(table->rowHeight(), QvPlainTableView::kDefaultRowHeight);
        const auto *cell = table->tableColumnAt(0)->dataCell();
        EXPECT_EQ(typeid(*cell), typeid(QvPlainTextFieldCell));
    }
}

TEST_F(QvTableViewTest, TheHeaderDrawsOnlyTheFirstColumnsTitleAtTheLeftOfTheDirtyAreaPlusOne)
{
    auto table = QvSkinToolkit::createWithCoder<QvTableView>("QvTableView", nib({"WWWW", "WWWW", "WWWW"}));
    QvPlainTableHeaderView *header = table->headerView();
    header->resize(300, int(kHeaderHeight));
    QImage image(header->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        header->drawRect(painter, QRectF(40, 0, 260, kHeaderHeight));
    }
    const QColor black = QvSkinColors::blackColor();
    EXPECT_EQ(QvSkinPixels::count(image, black, QRect(0, 0, 40, int(kHeaderHeight)), 60), 0);
    const int left = leftmostColumnOf(image, black, QRect(40, 0, 260, int(kHeaderHeight)), 80);
    EXPECT_GE(left, 41);
    EXPECT_LE(left, 44);
    // One title only: nothing black past its end.
    EXPECT_EQ(QvSkinPixels::count(image, black, QRect(120, 0, 180, int(kHeaderHeight)), 60), 0);
    EXPECT_GT(QvSkinPixels::count(image, QvSkinColors::grayColor(), QRect(120, 0, 180, int(kHeaderHeight)), 2), 1000);
}

TEST_F(QvTableViewTest, AHighlightedHeaderCellIsBlackUnlessItsTableShowsFirstResponderInTheKeyWindow)
{
    QvTableHeaderTextFieldCell cell;
    QWidget view;
    cell.setControlView(&view);
    EXPECT_EQ(cell.textAttributes().foreground, QvSkinColors::whiteColor());
    cell.setHighlighted(true);
    EXPECT_EQ(cell.textAttributes().foreground, QvSkinColors::blackColor());
    EXPECT_TRUE(cell.isEditable());
    EXPECT_FALSE(cell.highlightColorWithFrame(QRectF(0, 0, 10, 10), &view));
}

struct Notification
{
    Notification()
    {
        table = QvSkinToolkit::createWithCoder<QvNotificationTableView>("QvNotificationTableView",
                                                                        nib({"PRODUCT", "CURRENT", "LATEST", "UPDATE"}));
        rows.rows = {{{"PRODUCT", "Velmora Pro Wireless Gaming Mouse"}, {"CURRENT", "1.2.3"}, {"LATEST", "1.4.0"}, {"UPDATE", 0}},
                     {{"PRODUCT", "Velmora Keyboard"}, {"CURRENT", "2.0"}, {"LATEST", "2.1"}, {"UPDATE", 1}}};
        table->setDataSource(&rows);
        table->reloadData();
    }
    Rows rows;
    std::unique_ptr<QvNotificationTableView> table;
};

TEST_F(QvTableViewTest, ANotificationTableStylesItsColumnsByTitle)
{
    Notification list;
    QvNotificationTableView &table = *list.table;
    ASSERT_TRUE(table.headerView());
    EXPECT_EQ(table.headerView()->frame().height(), kHeaderHeight + 20);
    EXPECT_EQ(table.headerView()->frame().width(), 400);
    EXPECT_EQ(table.backgroundColor().alpha(), 0);
    EXPECT_FALSE(table.highlightColorForCell(nullptr));
    EXPECT_TRUE(qobject_cast<QvTableViewCornerView *>(table.cornerView()));

    const QRectF bounds(0, 0, 100, 37);
    qreal productX = 0;
    for (int column = 0; column < 4; ++column) {
        QvTableColumn *tableColumn = table.tableColumnAt(column);
        const QString title = tableColumn->title();
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(tableColumn->identifier(), title);
        auto *header = dynamic_cast<QvNotificationTableHeaderCell *>(tableColumn->headerCell());
        ASSERT_TRUE(header);
        EXPECT_FALSE(header->isEditable());
        const QvTextAttributes headerText = header->textAttributes();
        EXPECT_EQ(headerText.foreground, QvSkinColors::lightText());
        EXPECT_EQ(headerText.alignment & Qt::AlignHorizontal_Mask, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        const QRectF textRect = header->drawingRectForBounds(bounds);
        EXPECT_EQ(textRect.y(), 10);
        if (column == 0)
            productX = textRect.x();
        else
            EXPECT_EQ(productX - textRect.x(), 17);
        if (title == "UPDATE") {
            auto *checkbox = dynamic_cast<QvNotificationTableCheckboxCell *>(tableColumn->dataCell());
            ASSERT_TRUE(checkbox);
            EXPECT_EQ(checkbox->buttonType(), QvPlainButtonCell::ButtonType::Switch);
            EXPECT_TRUE(checkbox->title().isEmpty());
        } else {
            auto *text = dynamic_cast<QvNotificationTableViewTextFieldCell *>(tableColumn->dataCell());
            ASSERT_TRUE(text);
            EXPECT_FALSE(text->isEditable());
            EXPECT_TRUE(text->centersVertically());
            EXPECT_EQ(text->textAttributes().alignment & Qt::AlignHorizontal_Mask, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
            EXPECT_EQ(text->textAttributes().foreground, QvSkinColors::grayColor());
        }
    }
}

TEST_F(QvTableViewTest, TheUpdateCheckBoxIsDrawn35PointsInAndAClickTogglesItsRow)
{
    Notification list;
    QvNotificationTableView &table = *list.table;
    Window window(std::move(list.table));
    ASSERT_TRUE(window.active);
    const QImage image = QvSkinPixels::grab(table);
    const QRectF frame = table.frameOfCellAtColumn(3, 0);
    const QColor unchecked = QvSkinFixtures::colorOf("uncheckCheckbox");
    const QColor checked = QvSkinFixtures::colorOf("checkedCheckbox");
    auto *checkbox = static_cast<QvPlainButtonCell *>(table.tableColumnAt(3)->dataCell());
    const qreal imageX = checkbox->imageRectForBounds(frame).x() + 35;
    EXPECT_EQ(leftmostColumnOf(image, unchecked, table.rectOfRow(0).toRect()), int(imageX));
    EXPECT_EQ(leftmostColumnOf(image, checked, table.rectOfRow(1).toRect()), int(imageX));
    EXPECT_EQ(leftmostColumnOf(image, unchecked, QRect(int(frame.x()), 0, int(imageX - frame.x()), 48)), -1);

    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(int(imageX) + 5, int(frame.center().y())));
    ASSERT_EQ(list.rows.set.size(), 1u);
    EXPECT_EQ(list.rows.set[0].column, "UPDATE");
    EXPECT_EQ(list.rows.set[0].row, 0);
    EXPECT_EQ(list.rows.set[0].value.toInt(), QvOnState);
    EXPECT_EQ(table.selectedRow(), -1);
}

TEST_F(QvTableViewTest, ASelectedNotificationRowLooksLikeAnUnselectedOne)
{
    Notification list;
    QvNotificationTableView &table = *list.table;
    table.resize(400, 60);
    const QImage before = QvSkinPixels::grab(table);
    table.selectRow(0);
    EXPECT_EQ(table.selectedRow(), 0);
    EXPECT_EQ(QvSkinPixels::grab(table), before);
}

struct Warranty : QvTableViewDelegate
{
    Warranty()
        : QvTableViewDelegate({QStringLiteral("tableViewDataCellForTableColumnRow")})
    {
        table = QvSkinToolkit::createWithCoder<QvWarrantyTableView>("QvWarrantyTableView",
                                                                    nib({"PRODUCT", "ACTION", "STATUS"}, 80));
        rows.rows = {{{"PRODUCT", "Velmora Pro Wireless Gaming Mouse"}}, {{"PRODUCT", "Velmora Headset"}, {"STATUS", "Registered"}}};
        registerNow.initTextCell("REGISTER NOW");
        table->setDataSource(&rows);
        table->setDelegate(this);
        table->reloadData();
    }
    QvCell *tableViewDataCellForTableColumnRow(QvPlainTableView *, QvTableColumn *column, int row) override
    {
        if (column->identifier() != "STATUS")
            return nullptr;
        return row == 0 ? static_cast<QvCell *>(&registerNow) : &statusText;
    }
    QvNotificationTableButtonCell registerNow;
    QvNotificationTableViewTextFieldCell statusText;
    Rows rows;
    std::unique_ptr<QvWarrantyTableView> table;
};

TEST_F(QvTableViewTest, AWarrantyTableHasATallerHeaderAndRegisterButtonsOnTheUpdateBezel)
{
    Warranty list;
    QvWarrantyTableView &table = *list.table;
    EXPECT_EQ(table.headerView()->frame().height(), kHeaderHeight + 40);
    auto *action = dynamic_cast<QvNotificationTableButtonCell *>(table.tableColumnAt(1)->dataCell());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->title(), "REGISTER");
    EXPECT_EQ(action->bezelStyle(), 1);
    EXPECT_EQ(action->gradientType(), 2);
    EXPECT_EQ(action->highlightsBy(), 0);
    auto *status = dynamic_cast<QvNotificationTableViewTextFieldCell *>(table.tableColumnAt(2)->dataCell());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->textAttributes().alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    table.resize(400, 60);
    const QImage image = QvSkinPixels::grab(table);
    const QColor bezel = QvSkinFixtures::colorOf("update_btn");
    const QRect actionCell = table.frameOfCellAtColumn(1, 1).toRect();
    EXPECT_GT(QvSkinPixels::count(image, bezel, actionCell, 3), 600);
}

TEST_F(QvTableViewTest, AStatusButtonFromTheDelegateIsDrawnAndClickedWithin110Points)
{
    Warranty list;
    QvWarrantyTableView &table = *list.table;
    EXPECT_EQ(table.frameOfCellAtColumn(2, 0), QRectF(160, 0, 110, 24));
    EXPECT_EQ(table.frameOfCellAtColumn(2, 1), QRectF(160, 24, 80, 24));
    EXPECT_EQ(table.frameOfCellAtColumn(7, 0), QRectF());

    Window window(std::move(list.table));
    ASSERT_TRUE(window.active);
    const QImage image = QvSkinPixels::grab(table);
    const QColor bezel = QvSkinFixtures::colorOf("update_btn");
    // Past the column's own width, within 110.
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(260, 12), bezel, 3));
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(260, 36), bezel, 3));

    QSignalSpy actions(&table, &QvPlainTableView::action);
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(260, 12));
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(table.clickedRow(), 0);
    EXPECT_EQ(table.clickedColumn(), 2);
    EXPECT_EQ(list.registerNow.tag(), 0);
    // Past 110 points, and past a plain text cell's own width.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(275, 12));
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(250, 36));
    EXPECT_EQ(actions.count(), 1);
}

TEST_F(QvTableViewTest, ADisabledButtonCellIsDarkenedTo40PercentInsideAFivePointMargin)
{
    QvNotificationTableButtonCell cell;
    cell.setEnabled(false);
    QImage image(120, 30, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        cell.drawWithFrame(painter, QRectF(0, 0, 120, 30), nullptr);
    }
    const QColor bezel = QvSkinFixtures::colorOf("update_btn");
    // The bezel stands 20 high from 3 points down (the middle less 12).
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(2, 10), bezel, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(117, 20), bezel, 2));
    const QColor darkened(qRound(bezel.red() * 0.4), qRound(bezel.green() * 0.4), qRound(bezel.blue() * 0.4));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(10, 10), darkened, 2)) << image.pixelColor(10, 10).name().toStdString();
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(110, 20), darkened, 2));
    EXPECT_EQ(cell.interiorColor(), QvSkinColors::disabledText());
}

} // namespace
} // namespace QvTableViewTests

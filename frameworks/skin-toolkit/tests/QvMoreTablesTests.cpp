// The selection, icon, add-on and import/export tables: their skin from a
// nib, the press below the rows, the selection cell's looks, the icon cell
// and the import/export dividers.
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableHeaderCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvImportExportTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewWithSelection.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewWithSelectionTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWowTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvWowTableViewTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvTableTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QPainter>
#include <QTest>

#include <set>

namespace QvMoreTablesTests {
namespace {

using namespace QvTableTests;

class QvMoreTablesTest : public QvSkinTest
{
};

template<class Cell>
QImage drawn(Cell &cell, QWidget *view, QSize size = QSize(200, 24))
{
    return QvTableTests::drawn(cell, view, size);
}

TEST_F(QvMoreTablesTest, EachTableGivesEveryColumnItsOwnCellOfItsClass)
{
    struct Case
    {
        const char *table;
        const std::type_info &cell;
    };
    const Case cases[] = {
        {"QvTableViewWithSelection", typeid(QvTableViewWithSelectionTextFieldCell)},
        {"QvTableWithIconView", typeid(QvTableWithIconTextFieldCell)},
        {"QvWowTableView", typeid(QvWowTableViewTextFieldCell)},
        {"QvImportExportTableView", typeid(QvImportExportTableViewTextFieldCell)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.table);
        auto table = QvSkinToolkit::createWithCoder<QvPlainTableView>(row.table, nib({"NAME", "TYPE", "SIZE"}));
        ASSERT_TRUE(table);
        std::set<QvCell *> cells;
        for (int column = 0; column < 3; ++column) {
            QvCell *cell = table->tableColumnAt(column)->dataCell();
            EXPECT_EQ(typeid(*cell), row.cell);
            cells.insert(cell);
        }
        EXPECT_EQ(cells.size(), 3u);
        EXPECT_EQ(table->focusRingType(), QvFocusRingType::None);
    }
    auto icons = QvSkinToolkit::createWithCoder<QvTableWithIconView>("QvTableWithIconView", nib({"NAME"}));
    EXPECT_EQ(icons->rowHeight(), 30);
    EXPECT_TRUE(icons->acceptsFirstMouse());
    EXPECT_FALSE(QvSkinToolkit::createWithCoder<QvWowTableView>("QvWowTableView", nib({"NAME"}))->highlightColorForCell(nullptr));
}

TEST_F(QvMoreTablesTest, APressBelowTheLastRowOfASelectionTableKeepsTheSelection)
{
    auto made = QvSkinToolkit::createWithCoder<QvTableViewWithSelection>("QvTableViewWithSelection", nib({"NAME"}));
    Rows rows;
    rows.rows = {{{"NAME", "Left surface"}}, {{"NAME", "Right surface"}}};
    made->setDataSource(&rows);
    made->reloadData();
    QvTableViewWithSelection *table = made.get();
    Window window(std::move(made));
    ASSERT_TRUE(window.active);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(table->selectedRow(), 1);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(50, 150));
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(table->highlightColorForCell(nullptr), QvSkinColors::srgb(0, 150, 0));
}

TEST_F(QvMoreTablesTest, TheSelectionCellFillsOnlyWhenSelectedWithTheHoverPattern)
{
    QvTableViewWithSelectionTextFieldCell cell;
    cell.setTitle("Surface one");
    QWidget view;
    const QColor pattern = QvSkinFixtures::colorOf("leftnav_hover");
    QImage image = drawn(cell, &view);
    EXPECT_EQ(image.pixelColor(150, 12).alpha(), 0);
    EXPECT_GT(QvSkinPixels::count(image, QvSkinColors::enabledText(), {}, 70), 5);
    cell.setHighlighted(true);
    image = drawn(cell, &view);
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(150, 12), pattern, 1));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(0, 0), pattern, 1));
    EXPECT_GT(QvSkinPixels::count(image, QvSkinColors::whiteColor(), {}, 70), 5); // the title over the fill
    EXPECT_FALSE(cell.hasFocus(&view));
}

TEST_F(QvMoreTablesTest, ASelectionCellBeingEditedFillsBlackAtEightyPercentInsideItsLeftTopAndBottom)
{
    auto made = QvSkinToolkit::createWithCoder<QvTableViewWithSelection>("QvTableViewWithSelection", nib({"NAME"}));
    Rows rows;
    rows.rows = {{{"NAME", "Left surface"}}};
    made->setDataSource(&rows);
    made->reloadData();
    made->selectRow(0);
    QvTableViewWithSelection *table = made.get();
    Window window(std::move(made));
    ASSERT_TRUE(window.active);
    table->editColumn(0, 0);
    ASSERT_TRUE(table->isEditing());
    auto *cell = static_cast<QvTableViewWithSelectionTextFieldCell *>(table->preparedCellAtColumn(0, 0));
    ASSERT_TRUE(cell->hasFocus(table));
    QImage image(100, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        cell->drawWithFrame(painter, QRectF(0, 0, 100, 24), table);
    }
    const QColor film(51, 51, 51); // black at 0.8 over white
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(90, 1), film, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(90, 22), film, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(0, 12), Qt::white, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(90, 0), Qt::white, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(90, 23), Qt::white, 2));

    // The ring goes over the editing rectangle, 2 in from the left and 1 taller.
    QImage ring(table->size(), QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    {
        QPainter painter(&ring);
        EXPECT_EQ(table->drawEditingRectWhileCurrentlyEditing(painter, true), QRectF(2, 0, 98, 25));
    }
    EXPECT_TRUE(QvSkinPixels::near(ring.pixelColor(50, 24), QvSkinFixtures::colorOf("manual_surfacename_ring"), 2));
    EXPECT_EQ(ring.pixelColor(1, 10).alpha(), 0);
    table->endEditing(true);
    ASSERT_EQ(rows.set.size(), 1u);
    EXPECT_EQ(rows.set[0].value.toString(), "Left surface");
}

TEST_F(QvMoreTablesTest, AnIconCellKeepsItsIconWhenGivenNoneAndDrawsItAt13And6)
{
    QvTableWithIconTextFieldCell cell;
    const QvSkinImage icon = QvSkinImage::imageNamed("QvGalleryFieldIcon", QvImageRole::Outline);
    cell.setIconImage(icon);
    cell.setIconImage(QvSkinImage());
    EXPECT_EQ(cell.iconImage().name(), "QvGalleryFieldIcon");
    const QImage image = drawn(cell, nullptr, QSize(200, 30));
    const QColor colour = QvSkinFixtures::colorOf("QvGalleryFieldIcon");
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(13, 6), colour, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(27, 20), colour, 2));
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(12, 6), colour, 2));
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(28, 21), colour, 2));
    EXPECT_EQ(cell.titleRectForBounds(QRectF(0, 0, 200, 30)).topLeft(), QPointF(42, 5));
}

TEST_F(QvMoreTablesTest, AnImportExportTableStylesItsColumnsByTitle)
{
    auto table = QvSkinToolkit::createWithCoder<QvImportExportTableView>("QvImportExportTableView", nib({"SETTING", "EXPORT"}));
    EXPECT_EQ(table->backgroundColor().alpha(), 0);
    EXPECT_EQ(table->tableColumnAt(1)->identifier(), "EXPORT");
    auto *header = dynamic_cast<QvImportExportTableHeaderCell *>(table->tableColumnAt(1)->headerCell());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title(), "EXPORT");
    EXPECT_EQ(header->textAttributes().foreground, QvSkinColors::lightText());
    EXPECT_TRUE(dynamic_cast<QvImportExportTableCheckboxCell *>(table->tableColumnAt(1)->dataCell()));
    auto *text = dynamic_cast<QvImportExportTableViewTextFieldCell *>(table->tableColumnAt(0)->dataCell());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->drawingLocation(), QPointF(0, 3)); // made with init
    EXPECT_FALSE(text->shouldDrawDivider());
}

TEST_F(QvMoreTablesTest, AnImportExportCheckBoxThatDrawsNoBoxDrawsTheDividerFrom35Points)
{
    QvImportExportTableCheckboxCell cell;
    cell.initTextCell(QString());
    const QColor divider = QvSkinFixtures::colorOf("div");
    const QColor box = QvSkinFixtures::colorOf("uncheckCheckbox");
    QImage image = drawn(cell, nullptr);
    EXPECT_GT(QvSkinPixels::count(image, box, {}, 2), 50);
    EXPECT_EQ(QvSkinPixels::count(image, divider, {}, 2), 0);
    cell.setShouldDrawCheckbox(false);
    image = drawn(cell, nullptr);
    EXPECT_EQ(QvSkinPixels::count(image, box, {}, 2), 0);
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(34, 23), divider, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(35, 23), divider, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(199, 23), divider, 2));

    QvImportExportTableViewTextFieldCell text;
    text.setShouldDrawDivider(true);
    EXPECT_TRUE(QvSkinPixels::near(drawn(text, nullptr).pixelColor(0, 23), divider, 2));
}

} // namespace
} // namespace QvMoreTablesTests

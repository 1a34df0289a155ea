// Hover reports of the notification list (on a manual clock, with the
// pointer moved by QTest), and the view-based hover rows: the pointer looked
// at again after a scroll, the dark hover background, the fades of the
// effect-layer rows.
#include "frameworks/skin-toolkit/Classes/TableView/QvHoverEffectLayersTableRowView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvHoverTableRowView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvPlainRowListView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvSettingsHighlight.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvTableTestSupport.h"
#include "platform/foundation/ClockAnimationDriver.h"
#include "platform/foundation/MainQueueTimer.h"

#include <QCursor>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace QvTableHoverTests {
namespace {

using namespace QvTableTests;
using namespace std::chrono_literals;

class QvTableHoverTest : public QvSkinTest
{
};

void settle()
{
    for (int round = 0; round < 2; ++round) {
        qv::MainQueueTimer::waitUntilIdle();
        QCoreApplication::processEvents();
    }
}

struct Reports : QvNotificationTableViewDelegate
{
    Reports()
        : QvNotificationTableViewDelegate({QStringLiteral("mouseHoveredOnTableCellWithIdentifier")})
    {
    }
    void mouseHoveredOnTableCellWithIdentifier(int row) override { rows.push_back(row); }
    std::vector<int> rows;
};

// A notification table of five 24-point rows in a window, the pointer
// outside it, a manual clock installed.
struct HoverList
{
    HoverList()
        : installed(clock)
    {
        auto made = QvSkinToolkit::createWithCoder<QvNotificationTableView>(
            "QvNotificationTableView", nib({"PRODUCT", "CURRENT", "LATEST", "UPDATE"}, 100, true, QSizeF(400, 200)));
        for (int row = 0; row < 5; ++row)
            rows.rows.push_back({{"PRODUCT", QStringLiteral("Device %1").arg(row)}});
        made->setDataSource(&rows);
        made->setNotificationTableViewDelegate(&reports);
        made->reloadData();
        made->move(10, 10);
        table = made.get();
        window = std::make_unique<Window>(std::move(made), QSize(420, 240));
        window->window.findChild<QvNotificationTableView *>()->move(10, 10);
        QTest::mouseMove(&window->window, QPoint(415, 235));
        QCoreApplication::processEvents();
    }
    ~HoverList() { settle(); }
    // The middle of a row, or of the empty area below the rows.
    void moveTo(int row) const { QTest::mouseMove(table, QPoint(50, row * 24 + 12)); }
    void after(std::chrono::milliseconds time)
    {
        clock.advance(time);
        settle();
    }

    qv::ManualClock clock;
    qv::ScopedClock installed;
    Reports reports;
    Rows rows;
    QvNotificationTableView *table = nullptr;
    std::unique_ptr<Window> window;
};

TEST_F(QvTableHoverTest, RowZeroRightAfterTheTableWasMadeReportsNoneAtOnceAndTheRowAfterTwoSeconds)
{
    HoverList list;
    ASSERT_TRUE(list.window->active);
    EXPECT_EQ(list.table->mouseOverRow(), -1);
    EXPECT_EQ(list.table->lastMouseOverRow(), -1);
    list.moveTo(0);
    EXPECT_TRUE(list.table->mouseOverView());
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1}));
    list.after(1999ms);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1}));
    list.after(1ms);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, 0}));
}

TEST_F(QvTableHoverTest, EarlierChecksAreKeptAndEachComparesTheRowsWhenItFires)
{
    HoverList list;
    list.moveTo(3);
    list.after(1s);
    list.moveTo(4);
    list.after(1s); // row 3's check: both fields hold 4 now
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, -1, 4}));
    list.after(1s);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, -1, 4, 4}));
}

TEST_F(QvTableHoverTest, TheEmptyAreaBelowTheRowsReportsNoneOnceAndLeavingAlwaysReportsNone)
{
    HoverList list;
    list.moveTo(3);
    list.after(2s);
    ASSERT_EQ(list.reports.rows, std::vector<int>({-1, 3}));
    list.moveTo(6);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, 3, -1}));
    list.moveTo(7);
    QTest::mouseMove(list.table, QPoint(60, 190));
    list.after(3s);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, 3, -1}));
    EXPECT_EQ(list.table->mouseOverRow(), -1);
    // Out of the table, though the last report was already none.
    QTest::mouseMove(&list.window->window, QPoint(415, 235));
    EXPECT_FALSE(list.table->mouseOverView());
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, 3, -1, -1}));
}

TEST_F(QvTableHoverTest, ATableDestroyedWithChecksPendingCallsNothing)
{
    HoverList list;
    list.moveTo(1);
    list.moveTo(2);
    ASSERT_EQ(list.reports.rows, std::vector<int>({-1, -1}));
    list.window.reset(); // the table goes with its window
    list.after(5s);
    EXPECT_EQ(list.reports.rows, std::vector<int>({-1, -1}));
}

TEST_F(QvTableHoverTest, ADestroyedDelegateIsNeverCalled)
{
    HoverList list;
    auto gone = std::make_unique<Reports>();
    list.table->setNotificationTableViewDelegate(gone.get());
    list.moveTo(1);
    ASSERT_EQ(gone->rows, std::vector<int>({-1}));
    gone.reset();
    list.after(2s);
    list.moveTo(2);
    QTest::mouseMove(&list.window->window, QPoint(415, 235));
    EXPECT_EQ(list.table->notificationTableViewDelegate(), nullptr);
    EXPECT_EQ(list.table->lastMouseOverRow(), -1);
}

// Ten hover rows of 30 points in a 90-point list.
template<class Row>
struct RowList
{
    RowList()
    {
        auto made = std::make_unique<QvPlainRowListView>();
        made->setRowHeight(30);
        made->resize(200, 90);
        for (int index = 0; index < 10; ++index)
            made->addRowView(std::make_unique<Row>());
        list = made.get();
        window = std::make_unique<Window>(std::move(made), QSize(220, 120));
    }
    [[nodiscard]] Row *row(int index) const { return static_cast<Row *>(list->rowViewAtRow(index)); }

    QvPlainRowListView *list = nullptr;
    std::unique_ptr<Window> window;
};

TEST_F(QvTableHoverTest, ARowScrolledUnderARestingPointerIsHoveredWithoutAMove)
{
    RowList<QvHoverTableRowView> rows;
    QCursor::setPos(rows.list->viewport()->mapToGlobal(QPoint(50, 45))); // over row 1
    rows.list->tile();
    QCoreApplication::processEvents();
    ASSERT_TRUE(rows.row(1)->mouseInside());
    EXPECT_FALSE(rows.row(2)->mouseInside());
    rows.list->verticalScrollBar()->setValue(30);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rows.row(1)->mouseInside());
    EXPECT_TRUE(rows.row(2)->mouseInside());
    // Below the visible part only rows out of view lie there: none is hovered.
    QCursor::setPos(rows.list->viewport()->mapToGlobal(QPoint(50, 100)));
    rows.list->updateRowsUnderPointer();
    for (int index = 0; index < 10; ++index)
        EXPECT_FALSE(rows.row(index)->mouseInside()) << index;
    ASSERT_TRUE(rows.row(2)->trackingArea());
    EXPECT_EQ(rows.row(2)->trackingArea()->options, 0x281);
    EXPECT_EQ(rows.row(2)->trackingOptions(), 0x281);
}

TEST_F(QvTableHoverTest, AHoverRowPaintsItsDarkRoundedBackgroundOnlyWhileHovered)
{
    QvHoverTableRowView row;
    row.resize(200, 30);
    QCursor::setPos(row.mapToGlobal(QPoint(100, 200))); // below the row
    row.updateTrackingAreas();
    const QColor dark = QvSkinColors::calibratedWhite(0.2f, 1.0f);
    EXPECT_EQ(QvSkinPixels::count(QvSkinPixels::grabWithoutBackground(row), dark, {}, 2), 0);
    row.setMouseInside(true);
    const QImage hovered = QvSkinPixels::grabWithoutBackground(row);
    EXPECT_TRUE(QvSkinPixels::near(hovered.pixelColor(100, 10), dark, 2));
    EXPECT_EQ(hovered.pixelColor(100, 1).alpha(), 0); // 3 points down
    EXPECT_EQ(hovered.pixelColor(199, 15).alpha(), 0); // 1 point narrower
    EXPECT_LT(hovered.pixelColor(0, 3).alpha(), 80); // rounded corner
    row.setMouseInside(false);
    EXPECT_EQ(QvSkinPixels::count(QvSkinPixels::grabWithoutBackground(row), dark, {}, 2), 0);
}

TEST_F(QvTableHoverTest, TheSelectionIsALightRoundedFrameUnlessTheStyleIsNone)
{
    RowList<QvHoverTableRowView> rows;
    QCursor::setPos(rows.list->mapToGlobal(QPoint(50, 200))); // away from the rows
    rows.list->updateRowsUnderPointer();
    rows.list->selectRow(0);
    const QColor fill = QvSkinColors::calibratedWhite(0.82f, 1.0f);
    QvHoverTableRowView &row = *rows.row(0);
    EXPECT_TRUE(row.isSelected());
    EXPECT_EQ(row.interiorBackgroundStyle(), QvBackgroundStyle::Light);
    QImage image = QvSkinPixels::grabWithoutBackground(row);
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(100, 15), fill, 2));
    EXPECT_EQ(image.pixelColor(3, 15).alpha(), 0);
    rows.list->setSelectionHighlightStyle(QvSelectionHighlightStyle::None);
    image = QvSkinPixels::grabWithoutBackground(row);
    EXPECT_EQ(QvSkinPixels::count(image, fill, {}, 2), 0);
}

TEST_F(QvTableHoverTest, AnEffectLayerRowFadesToThreeQuartersOnEntryAndBackOnLeaving)
{
    qv::ManualClock clock;
    qv::ScopedClock installed(clock);
    qv::ClockAnimationDriver driver;
    driver.install();
    {
        QWidget window;
        window.resize(220, 40);
        auto *row = new QvHoverEffectLayersTableRowView(&window); // owned by the window
        row->setGeometry(0, 0, 200, 30);
        window.show();
        const auto step = [&](std::chrono::milliseconds time) {
            clock.advance(time);
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
        };
        row->setMouseInside(true);
        (void)QvSkinPixels::grab(*row); // the background asks for the fade
        step(0ms);
        step(125ms);
        EXPECT_NEAR(row->alphaValue(), 0.875, 0.02);
        step(125ms);
        EXPECT_DOUBLE_EQ(row->alphaValue(), 0.75);
        // Green at three quarters over the window's light background.
        const QColor hovered = QvSkinPixels::grab(window).pixelColor(100, 15);
        EXPECT_GT(hovered.green(), 200);
        EXPECT_GT(hovered.red(), 30);
        EXPECT_LT(hovered.red(), 90);

        row->setMouseInside(false);
        (void)QvSkinPixels::grab(*row);
        step(0ms);
        step(200ms);
        EXPECT_DOUBLE_EQ(row->alphaValue(), 1.0);
    }
    driver.uninstall();
}

TEST_F(QvTableHoverTest, ANewSettingsCellViewHasNoOutletsYet)
{
    auto view = QvSkinToolkit::create<QvSettingsHighlight>("QvSettingsHighlight");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->backgroundhighlight(), nullptr);
    EXPECT_EQ(view->sideselection(), nullptr);
    EXPECT_EQ(view->prismelHoverView(), nullptr);
    auto *button = new QvPlainButton(view.get()); // owned by the view
    view->setModifyEffectBtn(button);
    EXPECT_EQ(view->modifyEffectBtn(), button);
}

} // namespace
} // namespace QvTableHoverTests

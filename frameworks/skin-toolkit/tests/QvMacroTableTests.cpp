// The macro list: its rows, icons and fills, the key equivalents it takes
// while recording, and the cell that shows a controller's view.
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroCell.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroCellController.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroScrollView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTableView.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "frameworks/skin-toolkit/tests/QvTableTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTest>

namespace QvMacroTableTests {
namespace {

using namespace QvTableTests;

class QvMacroTableTest : public QvSkinTest
{
};

const char *const kIcons[] = {"MacroUnknown", "MacroUp", "MacroDown", "MacroDelayTime", "MacroMouseEvent"};

QImage drawn(QvMacroTextFieldCell &cell, QSize size = QSize(200, 22))
{
    return QvTableTests::drawn(cell, nullptr, size);
}

TEST_F(QvMacroTableTest, ANibMacroTableHas22PointRowsAndAMacroCellInEachColumn)
{
    auto table = QvSkinToolkit::createWithCoder<QvMacroTableView>("QvMacroTableView", nib({"EVENT", "TIME"}));
    EXPECT_EQ(table->rowHeight(), 22);
    EXPECT_FALSE(table->isRecording());
    EXPECT_TRUE(table->acceptsFirstMouse());
    EXPECT_EQ(table->backgroundColor(), QvSkinColors::blackColor());
    EXPECT_EQ(table->highlightColorForCell(nullptr), QvSkinColors::srgb(0, 150, 0));
    auto *first = dynamic_cast<QvMacroTextFieldCell *>(table->tableColumnAt(0)->dataCell());
    auto *second = dynamic_cast<QvMacroTextFieldCell *>(table->tableColumnAt(1)->dataCell());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->macroType(), 0);
    EXPECT_FALSE(first->isMatched());
}

TEST_F(QvMacroTableTest, EachMacroTypeDrawsItsIconAndAnotherTypeDrawsNone)
{
    QvMacroTextFieldCell cell;
    cell.setTitle("Key Down A");
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(type);
        cell.setMacroType(type);
        const QImage image = drawn(cell);
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(QvSkinPixels::count(image, QvSkinFixtures::colorOf(kIcons[other]), {}, 2) > 0, other == type);
    }
    cell.setMacroType(7);
    const QImage image = drawn(cell);
    for (const char *icon : kIcons)
        EXPECT_EQ(QvSkinPixels::count(image, QvSkinFixtures::colorOf(icon), {}, 2), 0) << icon;
    EXPECT_GT(QvSkinPixels::count(image, QvSkinColors::blackColor(), {}, 2), 3000);
    EXPECT_GT(QvSkinPixels::count(image, QvSkinColors::enabledText(), QRect(40, 0, 160, 22), 60), 10);
}

TEST_F(QvMacroTableTest, ADelayIconTwentyWideStandsFourLeftAndFiveUpOfTheInsetOrigin)
{
    QvMacroTextFieldCell cell;
    cell.setMacroType(3);
    const QRectF frame(10, 20, 200, 22);
    const QPointF origin(10 + 13, 20 + 8);
    EXPECT_EQ(cell.macroImageRect(frame), QRectF(origin + QPointF(-4, -5), QSizeF(20, 12)));
    cell.setMacroType(4); // 15 wide: a fifth and 4 more
    EXPECT_EQ(cell.macroImageRect(frame), QRectF(origin + QPointF(-7, -5), QSizeF(15, 12)));
    cell.setMacroType(0); // the size of the key-up icon
    EXPECT_EQ(cell.macroImageRect(frame), QRectF(origin + QPointF(0, -4), QSizeF(12, 12)));

    cell.setMacroType(3);
    const QImage image = drawn(cell, QSize(220, 50));
    const QColor delay = QvSkinFixtures::colorOf("MacroDelayTime");
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(9, 3), delay, 2));
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(8, 3), delay, 2));
    EXPECT_FALSE(QvSkinPixels::near(image.pixelColor(9, 2), delay, 2));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(28, 14), delay, 2));
}

TEST_F(QvMacroTableTest, AHighlightedMatchedRowIsTheHighlightGreen)
{
    QvMacroTextFieldCell cell;
    cell.setMacroType(7);
    cell.setIsMatched(true);
    EXPECT_TRUE(QvSkinPixels::near(drawn(cell).pixelColor(5, 5), QvSkinColors::srgb(0, 50, 0), 1));
    cell.setHighlighted(true);
    EXPECT_TRUE(QvSkinPixels::near(drawn(cell).pixelColor(5, 5), QvSkinColors::srgb(0, 150, 0), 1));
    EXPECT_EQ(cell.textAttributes().foreground, QvSkinColors::whiteColor()); // no focus here
}

TEST_F(QvMacroTableTest, WhileRecordingAShortcutPressedInTheFocusedTableDoesNotFire)
{
    auto made = QvSkinToolkit::createWithCoder<QvMacroTableView>("QvMacroTableView", nib({"EVENT"}));
    QvMacroTableView *table = made.get();
    Window window(std::move(made));
    ASSERT_TRUE(window.active);
    int fired = 0;
    QShortcut quit(QKeySequence(Qt::CTRL | Qt::Key_Q), &window.window);
    QObject::connect(&quit, &QShortcut::activated, [&] { ++fired; });
    table->setFocus();
    ASSERT_TRUE(table->hasFocus());

    table->setIsRecording(true);
    QTest::keyClick(table, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    table->setIsRecording(false);
    QTest::keyClick(table, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

// A macro row view made in code, registered under the nib's name.
class MacroCellView : public QvView
{
public:
    MacroCellView()
    {
        auto *label = new QLabel(this); // owned by the view
        label->setObjectName("macroTypeLabel");
        auto *image = new QLabel(this);
        image->setObjectName("macroTypeImageView");
    }
};

TEST_F(QvMacroTableTest, ACellControllerNeedsItsRegisteredViewButOneOfATypeDoesNot)
{
    EXPECT_EQ(QvMacroCellController::init(), nullptr);
    auto typed = QvMacroCellController::initWithType(4);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->macroType(), 4);
    EXPECT_EQ(typed->view(), nullptr);

    QvSkinToolkit::registerClass("QvMacroCellView", [] { return std::make_unique<MacroCellView>(); });
    std::shared_ptr<QvMacroCellController> controller = QvMacroCellController::init();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->view() && controller->macroTypeLabel() && controller->macroTypeImageView());
    EXPECT_FALSE(controller->macroTypeImageView()->pixmap().isNull()); // "keyuparrow.png"

    // In a table without the focus a highlighted cell stays black with a white label.
    QWidget table;
    table.resize(200, 30);
    QvMacroCell cell;
    cell.initWithCellController(controller);
    cell.setHighlighted(true);
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        cell.drawWithFrame(painter, QRectF(0, 0, 100, 22), &table);
    }
    EXPECT_EQ(controller->view()->parentWidget(), &table);
    EXPECT_EQ(controller->view()->geometry(), QRect(0, 0, 105, 22));
    EXPECT_TRUE(QvSkinPixels::near(image.pixelColor(103, 10), QvSkinColors::blackColor(), 1));
    EXPECT_EQ(controller->macroTypeLabel()->palette().color(QPalette::WindowText), QvSkinColors::whiteColor());
    cell.setController(nullptr);
    EXPECT_EQ(cell.getController(), controller.get());
}

TEST_F(QvMacroTableTest, TheMacroScrollViewHasALineBorderAndANarrowerScroller)
{
    auto scroll = QvSkinToolkit::createWithCoder<QvMacroScrollView>("QvMacroScrollView",
                                                                    {{QvNibKey::frame, QRectF(0, 0, 300, 100)}});
    EXPECT_EQ(scroll->borderType(), QvPlainScrollView::BorderType::Line);
    EXPECT_EQ(scroll->palette().color(QPalette::WindowText), QvSkinColors::calibratedWhite(0.1f, 1.0f));
    const int platform = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll.get());
    EXPECT_EQ(scroll->verticalScrollBar()->width(), platform - 3);
}

} // namespace
} // namespace QvMacroTableTests

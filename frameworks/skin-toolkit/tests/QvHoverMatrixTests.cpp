// Hover matrices and the composite radio cells: the rows reported as the
// pointer moves, the hover that setMouseOverRow gives, the overlap of the
// keypad's rows, and the composites' numbers, circles, boxes and marks.
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableMatrix.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableRadioButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvKeypadMatrixAdvanced.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvanced.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonAdvancedCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <vector>

namespace QvHoverMatrixTests {
namespace {

using namespace QvSkinPixels;

using QvHoverMatrixTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

const QColor kGreen(0, 255, 0);

class HoverListener final : public QvMatrixAdvancedDelegate
{
public:
    HoverListener()
        : QvMatrixAdvancedDelegate({QStringLiteral("mouseHoveredOnCellWithIdentifier")})
    {
    }
    void mouseHoveredOnCellWithIdentifier(int identifier) override { heard.push_back(identifier); }
    std::vector<int> heard;
};

// Rows tagged 1, 2, 3 and a disabled fourth row tagged 4.
template<class Matrix>
void fill(Matrix &matrix)
{
    matrix.setCellClass(QStringLiteral("QvRadioButtonAdvancedCell"));
    matrix.renewRows(4, 1);
    for (int row = 0; row < 4; ++row) {
        matrix.cellAtRow(row, 0)->setTag(row + 1);
        matrix.cellAtRow(row, 0)->setTitle(QStringLiteral("Profile %1").arg(row + 1));
    }
    matrix.cellAtRow(3, 0)->setEnabled(false);
    matrix.sizeToCells();
}

void enter(QWidget &widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&widget, &event);
}

void move(QWidget &widget, QPointF point)
{
    QMouseEvent event(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

std::unique_ptr<QvMatrixAdvanced> nibMatrix(const char *className = "QvMatrixAdvanced")
{
    auto matrix = QvSkinToolkit::createWithCoder<QvMatrixAdvanced>(QString::fromLatin1(className),
                                                                    {{QvNibKey::frame, QRectF(0, 0, 120, 60)}});
    if (matrix)
        fill(*matrix);
    return matrix;
}

TEST_F(QvHoverMatrixTest, TheMatrixSetsItselfUpWhateverTheNibSays)
{
    struct Row
    {
        const char *className;
        QSizeF spacing;
    };
    for (const Row &row : {Row {"QvMatrixAdvanced", {0, 3}}, Row {"QvKeypadMatrixAdvanced", {0, -5}}}) {
        SCOPED_TRACE(row.className);
        auto matrix = nibMatrix(row.className);
        ASSERT_TRUE(matrix);
        EXPECT_EQ(matrix->cellSize(), QSizeF(200, 40));
        EXPECT_EQ(matrix->intercellSpacing(), row.spacing);
        EXPECT_FALSE(matrix->autosizesCells());
        EXPECT_TRUE(matrix->allowsEmptySelection());
        EXPECT_EQ(matrix->selectedCell(), nullptr);
        EXPECT_EQ(matrix->mouseOverRow(), -1);
        EXPECT_FALSE(matrix->isMouseOverView());
        EXPECT_EQ(matrix->trackingOptions(), 0x283);
    }
    // In the keypad's overlap the later row is the one found.
    auto keypad = nibMatrix("QvKeypadMatrixAdvanced");
    int row = -1;
    keypad->getRow(&row, nullptr, QPointF(50, 37));
    EXPECT_EQ(row, 1);

    QvCustomizableMatrix customizable;
    customizable.setCellSize(QSizeF(180, 30));
    customizable.initWithCoder({});
    EXPECT_EQ(customizable.cellSize(), QSizeF(180, 30));
    EXPECT_EQ(customizable.intercellSpacing(), QSizeF(0, -3));
    EXPECT_TRUE(customizable.allowsEmptySelection());
    EXPECT_EQ(customizable.trackingOptions(), 0);
}

TEST_F(QvHoverMatrixTest, MovingDownTheRowsReportsEachChangeOnce)
{
    auto matrix = nibMatrix();
    ASSERT_TRUE(matrix);
    HoverListener listener;
    matrix->setMatrixAdvancedDelegate(&listener);

    // Rows at y 0, 43, 86, 129 (40 high, 3 apart).
    enter(*matrix);
    for (double y : {5.0, 20.0, 39.0, 41.0, 50.0, 70.0, 90.0, 100.0, 130.0, 150.0})
        move(*matrix, QPointF(100, y));
    EXPECT_EQ(listener.heard, (std::vector<int> {1, -1, 2, 3, -1}));
    EXPECT_EQ(matrix->mouseOverRow(), 3);
    leave(*matrix);
    EXPECT_EQ(listener.heard, (std::vector<int> {1, -1, 2, 3, -1, -1}));
    EXPECT_EQ(matrix->mouseOverRow(), -1);

    // Leaving reports -1 even when no row was hovered; moves while outside
    // are ignored.
    listener.heard.clear();
    move(*matrix, QPointF(100, 5));
    enter(*matrix);
    leave(*matrix);
    EXPECT_EQ(listener.heard, (std::vector<int> {-1}));

    // The third row by number, without a report.
    matrix->setMouseOverRow(3);
    EXPECT_EQ(matrix->mouseOverRow(), 2);
    EXPECT_EQ(listener.heard, (std::vector<int> {-1}));
    auto *third = dynamic_cast<QvRadioButtonAdvancedCell *>(matrix->cellAtRow(2, 0));
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->isHovered());
    EXPECT_EQ(third->interiorColor(), kGreen);
    matrix->setMouseOverRow(0);
    EXPECT_FALSE(third->isHovered());
    EXPECT_EQ(third->interiorColor(), QvSkinColors::enabledText());
}

TEST_F(QvHoverMatrixTest, AMatrixMadeInCodeNeverHovers)
{
    QvMatrixAdvanced matrix;
    fill(matrix);
    HoverListener listener;
    matrix.setMatrixAdvancedDelegate(&listener);
    enter(matrix);
    move(matrix, QPointF(100, 5));
    leave(matrix);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(matrix.mouseOverRow(), -1);
}

// The leftmost column of the composite with a pure green pixel; -1 for none.
int leftmostGreen(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (near(image.pixelColor(x, y), kGreen, 40))
                return x;
        }
    }
    return -1;
}

TEST_F(QvHoverMatrixTest, TheCompositeNumbersTheCircleAndChoosesItsImagesByStateAndHover)
{
    auto matrix = nibMatrix();
    auto *cell = dynamic_cast<QvRadioButtonAdvancedCell *>(matrix->cellAtRow(0, 0));
    ASSERT_TRUE(cell);
    const QRectF frame = matrix->cellFrameAtRow(0, 0);

    struct Row
    {
        int tag;
        int left;
        int right;
    };
    for (const Row &row : {Row {7, 9, 11}, Row {0, 9, 11}, Row {12, 5, 7}}) {
        SCOPED_TRACE(row.tag);
        cell->setTag(row.tag);
        const int x = leftmostGreen(cell->composite(frame).convertToFormat(QImage::Format_ARGB32));
        EXPECT_GE(x, row.left);
        EXPECT_LE(x, row.right);
    }
    cell->setTag(-1);
    EXPECT_EQ(leftmostGreen(cell->composite(frame).convertToFormat(QImage::Format_ARGB32)), -1);

    // Off: "circle.png" at the lower left, "mouse_box.png" from x 32; on or
    // hovered: the "_On" and "_hover" images.
    QImage image = cell->composite(frame).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.size(), QSize(200, 40));
    EXPECT_TRUE(near(image.pixelColor(2, 38), fixture("circle")));
    EXPECT_EQ(image.pixelColor(2, 5).alpha(), 0);
    EXPECT_TRUE(near(image.pixelColor(33, 38), fixture("mouse_box")));
    EXPECT_TRUE(near(image.pixelColor(199, 13), fixture("mouse_box")));
    EXPECT_FALSE(near(image.pixelColor(30, 38), fixture("mouse_box")));
    matrix->setMouseOverRow(1);
    image = cell->composite(frame).convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(near(image.pixelColor(2, 38), fixture("circle_On")));
    EXPECT_TRUE(near(image.pixelColor(33, 38), fixture("mouse_box_hover")));
    matrix->setMouseOverRow(0);
    cell->setState(QvOnState);
    EXPECT_TRUE(near(cell->composite(frame).pixelColor(2, 38), fixture("circle_On")));

    // Disabled: no circle image, a dark oval and a grey number.
    cell->setState(QvOffState);
    cell->setTag(5);
    cell->setEnabled(false);
    image = cell->composite(frame).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(count(image, fixture("circle")), 0);
    EXPECT_EQ(leftmostGreen(image), -1);
    EXPECT_GT(count(image, QColor(26, 26, 26), QRect(0, 12, 28, 28), 12), 10);
    // Hovering a disabled row keeps its disabled look.
    matrix->setMouseOverRow(1);
    EXPECT_EQ(count(cell->composite(frame), fixture("circle_On")), 0);
}

TEST_F(QvHoverMatrixTest, ANotValidCellShowsTheRedMarkAtItsNextRedraw)
{
    auto matrix = nibMatrix();
    const QColor red(255, 0, 0);
    EXPECT_EQ(count(grab(*matrix), red, {}, 60), 0);
    auto *cell = dynamic_cast<QvRadioButtonAdvancedCell *>(matrix->cellAtRow(1, 0));
    cell->setIsValid(false);
    const QImage image = grab(*matrix);
    // Right-aligned in the second row's frame moved (-5, +11).
    EXPECT_GT(count(image, red, QRect(180, 54, 20, 20), 60), 3);
    EXPECT_EQ(count(image, red, QRect(0, 0, 180, image.height()), 60), 0);
}

TEST_F(QvHoverMatrixTest, CompositeCellsOutsideAMatrixTakeTheirFrameSize)
{
    QvPlainButton button;
    button.setCell(std::make_unique<QvRadioButtonAdvancedCell>());
    button.resize(150, 30);
    auto *cell = dynamic_cast<QvRadioButtonAdvancedCell *>(button.cell());
    cell->setTag(3);
    EXPECT_EQ(cell->composite(QRectF(0, 0, 150, 30)).size(), QSize(150, 30));
    EXPECT_FALSE(cell->isHovered());
    EXPECT_FALSE(grab(button).isNull());

    QvPlainButton other;
    other.setCell(std::make_unique<QvCustomizableRadioButtonCell>());
    other.resize(120, 20);
    EXPECT_EQ(dynamic_cast<QvCustomizableRadioButtonCell *>(other.cell())->composite(QRectF(0, 0, 120, 20)).size(),
              QSize(120, 20));
    EXPECT_FALSE(grab(other).isNull());
}

TEST_F(QvHoverMatrixTest, TheCustomizableCellDrawsItsOwnImagesByStateAndEnabled)
{
    QvCustomizableMatrix matrix;
    matrix.setCellClass(QStringLiteral("QvCustomizableRadioButtonCell"));
    matrix.setCellSize(QSizeF(200, 40));
    matrix.renewRows(2, 1);
    matrix.initWithCoder({});
    auto image = [](const char *name) { return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::Decoration); };
    auto *cell = dynamic_cast<QvCustomizableRadioButtonCell *>(matrix.cellAtRow(0, 0));
    ASSERT_TRUE(cell);
    cell->setRadioOn(image("QvGalleryWideOn"));
    cell->setRadioOff(image("QvGalleryWideOff"));
    cell->setRadioDisabled(image("QvGalleryWideDisabled"));
    cell->setActiveImage(image("QvGalleryMarkerActive"));
    cell->setInActiveImage(image("QvGalleryMarkerInactive"));
    cell->setDisableImage(image("QvGalleryMarkerDisabled"));

    struct Row
    {
        int state;
        bool enabled;
        const char *wide;
        const char *marker;
    };
    const Row rows[] = {
        {QvOnState, true, "QvGalleryWideOn", "QvGalleryMarkerActive"},
        {QvOnState, false, "QvGalleryWideDisabled", "QvGalleryMarkerDisabled"},
        {QvOffState, true, "QvGalleryWideOff", "QvGalleryMarkerInactive"},
        {QvOffState, false, "QvGalleryWideOff", "QvGalleryMarkerDisabled"},
    };
    const QRectF frame = matrix.cellFrameAtRow(0, 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(QString("%1 %2").arg(row.wide, row.marker).toStdString());
        cell->setState(row.state);
        cell->setEnabled(row.enabled);
        const QImage composite = cell->composite(frame).convertToFormat(QImage::Format_ARGB32);
        // The wide image (150 x 30) stretched to 176 wide at x 20 along the bottom.
        EXPECT_TRUE(near(composite.pixelColor(21, 39), fixture(row.wide)));
        EXPECT_TRUE(near(composite.pixelColor(195, 11), fixture(row.wide)));
        EXPECT_EQ(composite.pixelColor(19, 39).alpha(), 0);
        EXPECT_EQ(composite.pixelColor(21, 9).alpha(), 0);
        // The 12-point marker at (200 - 12 - 15, 6) from the lower left.
        EXPECT_TRUE(near(composite.pixelColor(174, 33), fixture(row.marker)));
        EXPECT_TRUE(near(composite.pixelColor(184, 22), fixture(row.marker)));
    }

    // White text for the selected cell; grey otherwise.
    cell->setEnabled(true);
    EXPECT_EQ(cell->interiorColor(), QvSkinColors::enabledText());
    matrix.selectCellAtRow(0, 0);
    EXPECT_EQ(cell->interiorColor(), QvSkinColors::whiteColor());
    cell->setIsValid(false);
    EXPECT_GT(count(grab(matrix), QColor(255, 0, 0), QRect(170, 0, 30, 40), 60), 3);
}

} // namespace
} // namespace QvHoverMatrixTests

// Special-purpose buttons: the record button's symbols, the active pictures
// of the stage and thumbnail buttons, and the three-label cells.
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCustomButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMatThumbnailButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSensitivityStageButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QTest>

namespace QvSpecialButtonTests {
namespace {

using namespace QvSkinPixels;

using QvSpecialButtonTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

// Inside the symbol: a third of the 120-point title width across, 2 points
// down, and 12 by 12 at the fixtures' size.
constexpr QPoint kInsideSymbol {45, 7};
constexpr QPoint kBackground {4, 30};

TEST_F(QvSpecialButtonTest, TheRecordButtonShowsStopWhileRecordingAndThePressedFormsWhilePressed)
{
    QvMacroRecordButton button;
    button.resize(120, 44);
    button.setTitle("RECORD");
    EXPECT_FALSE(button.isRecording());
    QImage image = grab(button);
    EXPECT_TRUE(near(image.pixelColor(kInsideSymbol), fixture("record")));
    EXPECT_TRUE(near(image.pixelColor(39, 7), fixture("button")));  // the symbol starts at 40
    EXPECT_TRUE(near(image.pixelColor(45, 1), fixture("button")));  // and 2 points down
    EXPECT_TRUE(near(image.pixelColor(kBackground), fixture("button")));

    button.setIsRecording(true);
    EXPECT_TRUE(button.isRecording());
    EXPECT_TRUE(near(grab(button).pixelColor(kInsideSymbol), fixture("stop")));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(60, 30));
    image = grab(button);
    EXPECT_TRUE(near(image.pixelColor(kInsideSymbol), fixture("stop_ON")));
    EXPECT_TRUE(near(image.pixelColor(kBackground), fixture("button_ON")));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 30));

    button.setIsRecording(false);
    EXPECT_TRUE(near(grab(button).pixelColor(kInsideSymbol), fixture("record")));

    // With an image of its own: neither background nor symbol.
    button.setImage(QvSkinImage::imageNamed("QvGalleryImage", QvImageRole::Panel));
    image = grab(button);
    EXPECT_EQ(count(image, fixture("record")), 0);
    EXPECT_EQ(count(image, fixture("button")), 0);
}

TEST_F(QvSpecialButtonTest, ButtonsWithAnotherCellAnswerNoAndIgnoreTheirSetters)
{
    QvMacroRecordButton record;
    record.setCell(std::make_unique<QvButtonCell>());
    record.setIsRecording(true);
    EXPECT_FALSE(record.isRecording());
    QvSensitivityStageButton stage;
    stage.setCell(std::make_unique<QvButtonCell>());
    stage.setIsActive(true);
    EXPECT_FALSE(stage.isActive());

    // The button reads the flag from its cell.
    QvMacroRecordButton button;
    auto *cell = dynamic_cast<QvMacroRecordButtonCell *>(button.cell());
    ASSERT_NE(cell, nullptr);
    cell->setIsRecording(true);
    EXPECT_TRUE(button.isRecording());
}

TEST_F(QvSpecialButtonTest, ActiveButtonsShowTheirHighlightPictureAndPressedInactiveOnesOnlyWhilePressed)
{
    const struct
    {
        const char *normal;
        const char *highlight;
        std::function<std::unique_ptr<QvPlainButton>(bool)> make;
    } cases[] = {
        {"sensitivity_infobox", "sensitivity_infobox_highlight",
         [](bool active) {
             auto button = std::make_unique<QvSensitivityStageButton>();
             button->setIsActive(active);
             return std::unique_ptr<QvPlainButton>(std::move(button));
         }},
        {"prod_thumbnail", "prod_thumbnailON",
         [](bool active) {
             auto button = std::make_unique<QvMatThumbnailButton>();
             button->setIsActive(active);
             return std::unique_ptr<QvPlainButton>(std::move(button));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.normal);
        auto inactive = c.make(false);
        inactive->resize(60, 40);
        inactive->setTitle("800");
        EXPECT_TRUE(near(grab(*inactive).pixelColor(2, 2), fixture(c.normal)));
        QTest::mousePress(inactive.get(), Qt::LeftButton, {}, QPoint(30, 20));
        EXPECT_TRUE(near(grab(*inactive).pixelColor(2, 2), fixture(c.highlight)));
        QTest::mouseRelease(inactive.get(), Qt::LeftButton, {}, QPoint(30, 20));
        EXPECT_TRUE(near(grab(*inactive).pixelColor(2, 2), fixture(c.normal)));

        auto active = c.make(true);
        active->resize(60, 40);
        EXPECT_TRUE(near(grab(*active).pixelColor(2, 2), fixture(c.highlight)));
    }

    // The thumbnail's title: white, and grey while disabled.
    QvMatThumbnailButton mat;
    mat.resize(120, 80);
    mat.setTitle("SPEED MAT");
    EXPECT_GT(count(grab(mat), QvSkinColors::whiteColor(), {}, 10), 10);
    mat.setEnabled(false);
    const QImage disabled = grab(mat);
    EXPECT_EQ(count(disabled, QvSkinColors::whiteColor(), {}, 10), 0);
    EXPECT_GT(count(disabled, QvSkinColors::grayColor(), {}, 10), 10);
}

// The first row and column in the area holding a pixel near the colour.
QPoint firstOf(const QImage &image, const QColor &color, QRect area, int tolerance = 40)
{
    int top = -1;
    int left = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance)) {
                if (top < 0)
                    top = y;
                if (left < 0 || x < left)
                    left = x;
            }
        }
    }
    return {left, top};
}

TEST_F(QvSpecialButtonTest, TheBigButtonCellDrawsItsThreeLabelsAtTheirPlacesInTheirFonts)
{
    QvPlainButton button;
    button.resize(300, 60);
    auto owned = std::make_unique<QvBigButtonCell>();
    QvBigButtonCell *cell = owned.get();
    cell->setMainTopLabel("HEADING");
    cell->setCenterLabel("MIDDLE");
    cell->setBottomLabel("NOTE");
    button.setCell(std::move(owned));

    using Label = QvThreeLabelLook;
    const QFont top = cell->labelAttributes(Label::Top, false).font;
    EXPECT_EQ(top, *QvFont::getDefaultRegularFont(12));
    EXPECT_EQ(cell->labelAttributes(Label::Center, false).font, *QvFont::getDefaultRegularFont(10));
    EXPECT_EQ(cell->labelAttributes(Label::Bottom, false).font.family(), "Arial");
    EXPECT_DOUBLE_EQ(QvFont::sizeOf(cell->labelAttributes(Label::Bottom, false).font), 8.0);
    EXPECT_DOUBLE_EQ(QvFont::sizeOf(cell->labelAttributes(Label::Bottom, true).font), 7.0);
    EXPECT_EQ(cell->labelAttributes(Label::Bottom, true).foreground, QvSkinColors::highlightedText());
    EXPECT_TRUE(cell->labelAttributes(Label::Top, false).wraps);
    EXPECT_EQ(cell->labelRect(Label::Center, QRectF(10, 30, 300, 60)), QRectF(95, 23, 215, 60));

    const QColor grey = QvSkinColors::enabledText();
    const QImage image = grab(button);
    EXPECT_EQ(count(image, grey, QRect(0, 0, 85, 60)), 0); // nothing left of the margin
    const struct
    {
        int from;
        int to;
    } rows[] = {{7, 22}, {23, 42}, {43, 59}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.from);
        const QPoint first = firstOf(image, grey, QRect(85, row.from, 215, row.to - row.from + 1));
        EXPECT_GE(first.x(), 85);
        EXPECT_LE(first.x(), 88); // left-aligned at the margin
        EXPECT_GE(first.y(), row.from);
        EXPECT_LE(first.y(), row.from + 5); // from the top of its place
    }

    // Disabled: the labels keep their colour under the shade inset by 5.
    button.setEnabled(false);
    const QImage disabled = grab(button);
    const QColor bezel = fixture("button");
    EXPECT_TRUE(near(disabled.pixelColor(2, 2), bezel));
    EXPECT_TRUE(near(disabled.pixelColor(7, 50), QColor(bezel.red() * 2 / 5, bezel.green() * 2 / 5, bezel.blue() * 2 / 5), 3));
    const QColor shadedGrey(150 * 2 / 5, 150 * 2 / 5, 150 * 2 / 5);
    EXPECT_GT(count(disabled, shadedGrey, QRect(85, 7, 215, 48), 8), 10);

    // An empty label leaves its line empty.
    cell->setCenterLabel(QString());
    button.setEnabled(true);
    EXPECT_EQ(count(grab(button), grey, QRect(85, 23, 215, 18), 40), 0);
}

TEST_F(QvSpecialButtonTest, TheCustomButtonCellDrawsItsLabelsInWhiteFromElevenPointsIn)
{
    QvPlainButton button;
    button.resize(220, 50);
    auto cell = std::make_unique<QvCustomButtonCell>();
    cell->setMainTopLabel("KEEP");
    EXPECT_EQ(cell->labelAttributes(QvThreeLabelLook::Top, false).font, *QvFont::getDefaultTitilliumRegularFont(15));
    button.setCell(std::move(cell));
    const QPoint first = firstOf(grab(button), QvSkinColors::whiteColor(), QRect(0, 0, 220, 50));
    EXPECT_GE(first.x(), 11);
    EXPECT_LE(first.x(), 14);
    EXPECT_GE(first.y(), 8);
}

} // namespace
} // namespace QvSpecialButtonTests

// Label cells: the face, size and colour of each class, the enabled state
// where a class follows it, sizes from the nib, and vertical centring.
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithBoldFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithMediumFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithRegularFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelWithVCenteredFontTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

namespace QvLabelCellTests {
namespace {

using namespace QvSkinPixels;

using QvLabelCellTest = QvSkinTest;

struct LabelRow
{
    const char *className;
    const char *face;
    double size; // 0: the cell's own size
    QColor enabled; // invalid: the cell's own text colour
    QColor disabled;
};

const QColor kOwn;

const LabelRow kLabels[] = {
    {"QvLabelTextFieldCell", "DINPro-Regular", 10, QvSkinColors::srgb(150, 150, 150), QvSkinColors::srgb(150, 150, 150)},
    {"QvBigLabelTextFieldCell", "DINPro-Medium", 11, QvSkinColors::srgb(200, 200, 200), QvSkinColors::srgb(200, 200, 200)},
    {"QvBigLabelTitilliumTextFieldCell", "DINPro-Regular", 12, QvSkinColors::calibratedWhite(0.85f, 1.0f), QvSkinColors::calibratedWhite(0.25f, 0.25f)},
    {"QvBigLabelTitilliumRegularTextFieldCell", "DINPro-Regular", 14, QvSkinColors::whiteColor(), QvSkinColors::whiteColor()},
    {"QvBigSizedLabelTitilliumTextFieldCell", "DINPro-Regular", 15, QvSkinColors::calibratedWhite(0.9f, 1.0f), QvSkinColors::calibratedWhite(0.25f, 1.0f)},
    {"QvBigLabelGreenTitilliumTextFieldCell", "Titillium-Thin", 15, QvSkinColors::greenColor(), QvSkinColors::greenColor()},
    {"QvBigLabelStatsTextFieldCell", "Titillium-Thin", 19, QvSkinColors::greenColor(), QvSkinColors::greenColor()},
    {"QvBigCustomSizedLabelTitilliumTextFieldCell", "Titillium-Thin", 19, QvSkinColors::whiteColor(), QvSkinColors::whiteColor()},
    {"QvLabelWithFontTextFieldCell", "DINPro-Light", 0, kOwn, kOwn},
    {"QvLabelWithRegularFontTextFieldCell", "DINPro-Regular", 0, kOwn, kOwn},
    {"QvLabelWithMediumFontTextFieldCell", "DINPro-Medium", 0, kOwn, kOwn},
    {"QvLabelWithBoldFontTextFieldCell", "DINPro-Bold", 0, kOwn, kOwn},
    {"QvLabelWithVCenteredFontTextFieldCell", "DINPro-Light", 0, kOwn, kOwn},
};

constexpr double kNibSize = 14;
const QColor kCellTextColor(90, 160, 220);

std::unique_ptr<QvPlainTextField> labelOf(const char *className, bool enabled = true)
{
    auto field = QvSkinToolkit::createWithCoder<QvPlainTextField>(
        "QvPlainTextField", {{QvNibKey::cellClass, className}, {QvNibKey::title, "Statistics 1234"},
                             {QvNibKey::fontSize, kNibSize}, {QvNibKey::editable, false}, {QvNibKey::enabled, enabled}});
    field->setTextColor(kCellTextColor);
    field->resize(240, 34);
    field->setAttribute(Qt::WA_NoSystemBackground); // grabs on a clear background
    return field;
}

TEST_F(QvLabelCellTest, EachClassDrawsItsFaceSizeAndColourEnabledAndDisabled)
{
    for (const LabelRow &row : kLabels) {
        SCOPED_TRACE(row.className);
        auto label = labelOf(row.className);
        ASSERT_NE(label->textFieldCell(), nullptr);
        const double size = row.size > 0 ? row.size : kNibSize;
        const auto face = QvFont::fontWithName(QString::fromLatin1(row.face), size);
        ASSERT_TRUE(face.has_value());
        QvTextAttributes attributes = label->cell()->textAttributes();
        EXPECT_EQ(attributes.font, *face);
        EXPECT_DOUBLE_EQ(QvFont::sizeOf(attributes.font), size);
        EXPECT_EQ(attributes.foreground, row.enabled.isValid() ? row.enabled : kCellTextColor);

        label->setEnabled(false);
        attributes = label->cell()->textAttributes();
        if (row.disabled.isValid())
            EXPECT_EQ(attributes.foreground, row.disabled);
        EXPECT_EQ(attributes.font, *face);
    }
}

TEST_F(QvLabelCellTest, FixedColourLabelsDrawAlikeEnabledAndDisabled)
{
    for (const char *className : {"QvLabelTextFieldCell", "QvBigLabelTextFieldCell", "QvBigLabelTitilliumRegularTextFieldCell",
                                  "QvBigLabelGreenTitilliumTextFieldCell", "QvBigLabelStatsTextFieldCell",
                                  "QvBigCustomSizedLabelTitilliumTextFieldCell"}) {
        SCOPED_TRACE(className);
        auto enabled = labelOf(className, true);
        auto disabled = labelOf(className, false);
        const QImage drawn = grab(*enabled);
        EXPECT_GT(count(drawn, QColor(0, 0, 0, 0), {}, 0), 0);
        EXPECT_LT(count(drawn, QColor(0, 0, 0, 0), {}, 0), drawn.width() * drawn.height()); // text was drawn
        EXPECT_EQ(drawn, grab(*disabled));
    }
}

// The most opaque pixel of a grab on a clear background.
QColor mostOpaque(const QImage &image)
{
    QColor best(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > best.alpha())
                best = pixel;
        }
    }
    return best;
}

TEST_F(QvLabelCellTest, TheTwoLabelsThatFollowTheEnabledStateDrawTheirDisabledColours)
{
    const QImage faint = grab(*labelOf("QvBigLabelTitilliumTextFieldCell", false));
    const QColor faintest = mostOpaque(faint);
    EXPECT_NEAR(faintest.alpha(), 64, 3); // white 0.25 at alpha 0.25
    EXPECT_NEAR(faintest.red(), 64, 6);

    const QImage solid = grab(*labelOf("QvBigSizedLabelTitilliumTextFieldCell", false));
    EXPECT_GT(count(solid, QvSkinColors::calibratedWhite(0.25f, 1.0f), {}, 2), 10);
    EXPECT_EQ(count(solid, QvSkinColors::calibratedWhite(0.9f, 1.0f), {}, 10), 0);
    EXPECT_GT(count(grab(*labelOf("QvBigSizedLabelTitilliumTextFieldCell", true)), QvSkinColors::calibratedWhite(0.9f, 1.0f), {}, 2), 10);
}

TEST_F(QvLabelCellTest, ASizeKeepingLabelTakesTheNibSizeAndTheClassFace)
{
    auto label = labelOf("QvLabelWithRegularFontTextFieldCell");
    EXPECT_EQ(label->cell()->textAttributes().font, *QvFont::getDefaultRegularFont(14));
    // Another size in the nib changes the drawn size; another face does not.
    QFont other = QvFont::withSize(QFont(QStringLiteral("Monospace")), 9);
    label->setFont(other);
    EXPECT_EQ(label->cell()->textAttributes().font, *QvFont::getDefaultRegularFont(9));
}

TEST_F(QvLabelCellTest, VerticalCentringIsOnlyThatFlag)
{
    QvLabelWithFontTextFieldCell light;
    QvLabelWithRegularFontTextFieldCell regular;
    QvLabelWithMediumFontTextFieldCell medium;
    QvLabelWithBoldFontTextFieldCell bold;
    const auto check = [](auto &cell) {
        cell.setEditable(true);
        cell.setSelectable(true);
        cell.setAlignment(Qt::AlignRight);
        for (const bool on : {true, false, true, true, false}) {
            cell.setVerticalCentering(on);
            EXPECT_EQ(cell.centersVertically(), on);
        }
        EXPECT_TRUE(cell.isEditable());
        EXPECT_TRUE(cell.isSelectable());
        EXPECT_EQ(cell.alignment(), Qt::AlignRight);
    };
    check(light);
    check(regular);
    check(medium);
    check(bold);

    EXPECT_FALSE(QvLabelWithVCenteredFontTextFieldCell().centersVertically());
    auto fromNib = QvSkinToolkit::createWithCoder<QvPlainTextFieldCell>("QvLabelWithVCenteredFontTextFieldCell", {});
    ASSERT_NE(fromNib, nullptr);
    EXPECT_TRUE(fromNib->centersVertically());

    // Centred text sits lower in a tall label than text at the top.
    auto top = labelOf("QvLabelWithRegularFontTextFieldCell");
    auto centred = labelOf("QvLabelWithRegularFontTextFieldCell");
    dynamic_cast<QvLabelWithRegularFontTextFieldCell *>(centred->cell())->setVerticalCentering(true);
    top->resize(240, 60);
    centred->resize(240, 60);
    EXPECT_GT(count(grab(*top), kCellTextColor, QRect(0, 0, 240, 20), 60), 0);
    EXPECT_EQ(count(grab(*centred), kCellTextColor, QRect(0, 0, 240, 20), 60), 0);
}

} // namespace
} // namespace QvLabelCellTests

// Checkboxes and radio buttons: state images, title places and colours, the
// disabled variants, radio exclusivity in a matrix, and the big-label
// checkbox ending a text field's editing.
#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvBigLabelCheckbox.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvCheckboxCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvRadioButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace QvCheckboxRadioTests {
namespace {

using namespace QvSkinPixels;

using QvCheckboxRadioTest = QvSkinTest;

QColor fixture(const char *name)
{
    return QvSkinFixtures::colorOf(QString::fromLatin1(name));
}

std::unique_ptr<QvPlainButton> toggle(const char *className, const QString &title, int state, QSize size = {160, 20})
{
    auto button = std::make_unique<QvPlainButton>();
    auto cell = QvSkinToolkit::create<QvCell>(QString::fromLatin1(className));
    cell->initTextCell(title);
    cell->setAllowsMixedState(true);
    cell->setState(state);
    button->setCell(std::move(cell));
    button->resize(size);
    return button;
}

// The leftmost column in the image holding a pixel near the colour.
int leftmost(const QImage &image, const QColor &color, int tolerance)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (near(image.pixelColor(x, y), color, tolerance))
                return x;
        }
    }
    return -1;
}

TEST_F(QvCheckboxRadioTest, CheckedAndMixedCheckboxesShowTheCheckedImageAndTheSameGreyTitle)
{
    const QColor grey = QvSkinColors::enabledText();
    int titleLeft = -1;
    for (int state : {QvOnState, QvMixedState, QvOffState}) {
        SCOPED_TRACE(state);
        auto button = toggle("QvCheckboxCell", "Remember me", state);
        EXPECT_EQ(button->cell()->state(), state);
        const QImage image = grab(*button);
        const QColor box = fixture(state == QvOffState ? "uncheckCheckbox" : "checkedCheckbox");
        EXPECT_EQ(count(image, box), 18 * 18); // stretched over the image frame
        EXPECT_GT(count(image, grey, {}, 8), 10);
        EXPECT_EQ(button->cell()->textAttributes().foreground, grey);
        const int left = leftmost(image, grey, 40);
        EXPECT_GE(left, 25);
        EXPECT_LE(left, 27);
        if (titleLeft >= 0) {
            EXPECT_EQ(left, titleLeft);
        }
        titleLeft = left;
    }
    // The title rectangle is the bounds moved, whatever the standard layout.
    QvCheckboxCell cell;
    EXPECT_EQ(cell.titleRectForBounds(QRectF(10, 10, 160, 20)), QRectF(35, 8, 160, 20));
}

TEST_F(QvCheckboxRadioTest, EachClassTakesItsFaceAndTheFlexibleOnesKeepTheNibSize)
{
    const struct
    {
        const char *name;
        const char *face;
        double size;
    } cases[] = {
        {"QvCheckboxCell", "DINPro-Regular", 10},
        {"QvMouseHoverCheckboxCell", "DINPro-Regular", 11},
        {"QvBigLabelCheckboxCell", "DINPro-Regular", 11},
        {"QvSmallLabelCheckboxCell", "DINPro-Light", 9},
        {"QvCheckboxFlexibleCell", "DINPro-Regular", 14},
        {"QvCheckboxFlexibleWithMediumFontCell", "DINPro-Medium", 14},
        {"QvRadioButtonCell", "DINPro-Regular", 10},
        {"QvHorizontalRadioButtonCell", "DINPro-Regular", 11},
        {"QvCustomSIzeRadioButtonCell", "DINPro-Regular", 10},
        {"QvRadioButtonCellWithRegularFont", "DINPro-Regular", 14},
        {"QvCustomFontRadioButtonCell", "DINPro-Regular", 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = QvSkinToolkit::createWithCoder<QvToggleButtonCell>(c.name, {{"fontSize", 14.0}, {"title", "T"}});
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isToggle());
        EXPECT_EQ(cell->textAttributes().font, *QvFont::fontWithName(c.face, c.size));
    }
    auto regular = QvSkinToolkit::create<QvToggleButtonCell>("QvRadioButtonCellWithRegularFont");
    EXPECT_FALSE(regular->showsFocusRing());
    EXPECT_EQ(regular->highlightsBy(), 0);
}

TEST_F(QvCheckboxRadioTest, ADisabledRadioButtonShowsItsDisabledImageAndItsGreyTitleWhereItsVariantPutsIt)
{
    auto off = toggle("QvRadioButtonCell", "Mouse", QvOffState, {140, 20});
    off->setEnabled(false);
    const QImage image = grabWithoutBackground(*off);
    EXPECT_EQ(count(image, fixture("radioOffDisabled")), 16 * 16); // at its own size
    EXPECT_EQ(count(image, fixture("radioOff")), 0);
    // The grey title over the black one of the standard drawing; no shade.
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 20; x < image.width(); ++x)
            grey += image.pixelColor(x, y).red() > 30 ? 1 : 0;
    }
    EXPECT_GT(grey, 5);
    EXPECT_EQ(count(image, QvSkinColors::disabledShade(), QRect(100, 2, 30, 16), 2), 0);
    auto on = toggle("QvRadioButtonCell", "Mouse", QvOnState, {140, 20});
    on->setEnabled(false);
    EXPECT_EQ(count(grab(*on), fixture("radioOnDisabled")), 16 * 16);

    const QRectF frame(0, 0, 140, 20);
    const struct
    {
        const char *name;
        const char *title;
        QRectF frame;
        QRectF titleRect;
    } cases[] = {
        {"QvRadioButtonCell", "Mouse", frame, QRectF(20, 4, 138, 18)},
        {"QvRadioButtonCell", "OTHERS", frame, QRectF(20, 14, 138, 18)},
        {"QvRadioButtonCell", "QUORVIK MATS", frame, QRectF(20, 14, 138, 18)},
        {"QvRadioButtonCell", "Others", frame, QRectF(20, 4, 138, 18)},
        // Drawn 2 points higher and 2 larger.
        {"QvHorizontalRadioButtonCell", "Left", QRectF(0, -2, 142, 22), QRectF(20, 9, 140, 20)},
        {"QvRadioButtonCellWithRegularFont", "Regular", QRectF(0, 0, 200, 50), QRectF(20, 28, 166, 24)},
        {"QvCustomFontRadioButtonCell", "Font", QRectF(0, -2, 202, 26), QRectF(20, 3, 166, 24)},
        {"QvCheckboxCell", "Box", frame, QRectF(25, -0.5, 138, 18)},
        {"QvBigLabelCheckboxCell", "Box", frame, QRectF(26, 2, 138, 18)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.title);
        auto cell = QvSkinToolkit::create<QvToggleButtonCell>(c.name);
        cell->setTitle(c.title);
        EXPECT_EQ(cell->disabledTitleRect(c.frame), c.titleRect);
    }

    // The grey title itself moves 10 points lower for "OTHERS" than for "Others".
    auto upper = toggle("QvRadioButtonCell", "OTHERS", QvOffState, {140, 30});
    auto mixedCase = toggle("QvRadioButtonCell", "Others", QvOffState, {140, 30});
    upper->setEnabled(false);
    mixedCase->setEnabled(false);
    const auto greyTop = [](const QImage &shot) {
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 20; x < 40; ++x) {
                if (shot.pixelColor(x, y).red() > 30) // the black title has none
                    return y;
            }
        }
        return -1;
    };
    const int lowered = greyTop(grabWithoutBackground(*upper));
    const int plain = greyTop(grabWithoutBackground(*mixedCase));
    ASSERT_GT(plain, 0);
    EXPECT_EQ(lowered - plain, 10);
}

TEST_F(QvCheckboxRadioTest, DisabledLooksOfTheCheckboxesAndTheCustomSizeRadio)
{
    // C1 and C2 end with the black shade; the three plain ones draw as enabled.
    for (const char *name : {"QvCheckboxCell", "QvBigLabelCheckboxCell"}) {
        SCOPED_TRACE(name);
        auto box = toggle(name, "Box", QvOffState);
        box->setEnabled(false);
        EXPECT_TRUE(near(grabWithoutBackground(*box).pixelColor(150, 10), QvSkinColors::disabledShade(), 2));
    }
    for (const char *name : {"QvSmallLabelCheckboxCell", "QvCheckboxFlexibleCell", "QvCheckboxFlexibleWithMediumFontCell"}) {
        SCOPED_TRACE(name);
        auto enabled = toggle(name, "Same", QvOnState);
        auto disabled = toggle(name, "Same", QvOnState);
        disabled->setEnabled(false);
        EXPECT_EQ(grab(*enabled), grab(*disabled));
    }
    auto custom = toggle("QvCustomSIzeRadioButtonCell", "Custom", QvOnState, {140, 44});
    const QImage enabled = grab(*custom);
    // Image and title 12 points below the middle.
    EXPECT_EQ(count(enabled, fixture("radioOn"), QRect(0, 24, 20, 20)), 16 * 16);
    custom->setEnabled(false);
    EXPECT_TRUE(near(grabWithoutBackground(*custom).pixelColor(100, 5), QvSkinColors::disabledText(), 2));
}

TEST_F(QvCheckboxRadioTest, ARadioMatrixKeepsExactlyOneCellOnAndAClickTogglesACheckbox)
{
    QvPlainMatrix matrix;
    ASSERT_TRUE(matrix.setCellClass("QvRadioButtonCell"));
    matrix.setCellSize(QSizeF(140, 20));
    matrix.renewRows(3, 1);
    matrix.sizeToCells();
    matrix.selectCellAtRow(0, 0);
    const auto onCells = [&] {
        int on = 0;
        for (QvCell *cell : matrix.cells())
            on += cell->state() != QvOffState ? 1 : 0;
        return on;
    };
    for (int row : {2, 1, 1, 0, 2}) {
        QTest::mouseClick(&matrix, Qt::LeftButton, {}, QPoint(30, row * 20 + 10));
        EXPECT_EQ(onCells(), 1);
        EXPECT_EQ(matrix.cellAtRow(row, 0)->state(), QvOnState);
    }

    auto box = toggle("QvCheckboxCell", "Box", QvOffState);
    QSignalSpy actions(box.get(), &QvControl::action);
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(box->state(), QvOnState);
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(box->state(), QvOffState);
    EXPECT_EQ(actions.count(), 2);
}

TEST_F(QvCheckboxRadioTest, ClickingTheBigLabelCheckboxEndsTheEditingBeforeItToggles)
{
    QWidget window;
    window.resize(400, 40);
    auto *field = new QLineEdit(&window);
    field->setGeometry(5, 5, 150, 24);
    auto *checkbox = new QvBigLabelCheckbox(&window);
    checkbox->setGeometry(170, 5, 200, 22);
    checkbox->setTitle("I agree");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "Ann"); // being edited
    std::vector<int> statesAtEditingEnd;
    QObject::connect(field, &QLineEdit::editingFinished, [&] { statesAtEditingEnd.push_back(checkbox->state()); });

    QTest::mouseClick(checkbox, Qt::LeftButton, {}, QPoint(10, 11));
    ASSERT_EQ(statesAtEditingEnd.size(), 1u);
    EXPECT_EQ(statesAtEditingEnd[0], QvOffState);
    EXPECT_EQ(checkbox->state(), QvOnState);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(window.focusWidget() == field, false);

    // Holding the focus itself, it keeps it.
    checkbox->setFocusPolicy(Qt::StrongFocus);
    checkbox->setFocus();
    ASSERT_TRUE(checkbox->hasFocus());
    QTest::mouseClick(checkbox, Qt::LeftButton, {}, QPoint(10, 11));
    EXPECT_TRUE(checkbox->hasFocus());
    EXPECT_EQ(checkbox->state(), QvOffState);
}

} // namespace
} // namespace QvCheckboxRadioTests

// Push buttons: pressing and releasing, the registry's cells, the look
// without a face, and class-wide text colours.
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellSettings.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace QvPushButtonTests {
namespace {

using namespace QvSkinPixels;

using QvPushButtonTest = QvSkinTest;

std::unique_ptr<QvPlainButton> buttonWith(std::unique_ptr<QvCell> cell, const QString &title, QSize size = {120, 30})
{
    auto button = std::make_unique<QvPlainButton>();
    cell->initTextCell(title);
    button->setCell(std::move(cell));
    button->resize(size);
    return button;
}

// A corner pixel: the bezel, clear of the title.
QColor bezelOf(const QImage &image)
{
    return image.pixelColor(2, 2);
}

TEST_F(QvPushButtonTest, APressShowsThePressedLookWhileHeldAndAReleaseInsideActsOnce)
{
    auto button = buttonWith(std::make_unique<QvButtonCell>(), "OK");
    button->show();
    QSignalSpy actions(button.get(), &QvControl::action);
    const QColor normal = QvSkinFixtures::colorOf("button");
    const QColor pressed = QvSkinFixtures::colorOf("button_ON");

    EXPECT_TRUE(near(bezelOf(grab(*button)), normal));
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(60, 15));
    const QImage held = grab(*button);
    EXPECT_TRUE(near(bezelOf(held), pressed));
    EXPECT_GT(count(held, QvSkinColors::greenColor(), {}, 40), 0); // the green title
    EXPECT_EQ(actions.count(), 0);
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_EQ(actions.count(), 1);
    const QImage released = grab(*button);
    EXPECT_TRUE(near(bezelOf(released), normal));
    EXPECT_GT(count(released, QvSkinColors::enabledText(), {}, 30), 0);
    EXPECT_EQ(count(released, QvSkinColors::greenColor(), {}, 40), 0);

    // Dragged out: the pressed look goes, and the release outside does nothing.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(60, 15));
    QMouseEvent away(QEvent::MouseMove, QPointF(200, 15), button->mapToGlobal(QPointF(200, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button.get(), &away);
    EXPECT_TRUE(near(bezelOf(grab(*button)), normal));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_EQ(actions.count(), 1);

    // Disabled, the mouse does nothing.
    button->setEnabled(false);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(60, 15));
    EXPECT_EQ(actions.count(), 1);
    EXPECT_FALSE(button->cell()->isHighlighted());
}

TEST_F(QvPushButtonTest, TheRegistryMakesTheUpdateCellAsTheConfiguratorDoes)
{
    auto cell = QvSkinToolkit::create<QvPlainButtonCell>("QvDeviceUpdateButtonCell");
    ASSERT_NE(cell, nullptr);
    cell->initTextCell("UPDATE");
    auto button = std::make_unique<QvPlainButton>();
    button->setCell(std::move(cell));
    button->setBezelStyle(1);
    button->setGradientType(2);
    button->resize(66, 17);
    EXPECT_EQ(button->buttonCell()->bezelStyle(), 1);
    EXPECT_EQ(button->buttonCell()->gradientType(), 2);
    EXPECT_EQ(button->buttonCell()->highlightsBy(), 0);

    const QImage image = grab(*button);
    ASSERT_EQ(image.size(), QSize(66, 17));
    const QColor bezel = QvSkinFixtures::colorOf("update_btn");
    EXPECT_TRUE(near(image.pixelColor(1, 1), bezel));
    EXPECT_TRUE(near(image.pixelColor(64, 15), bezel));
    EXPECT_GT(count(image, QvSkinColors::enabledText(), {}, 30), 10); // the title
}

TEST_F(QvPushButtonTest, ANibControlGetsItsCellClassAndValues)
{
    const QVariantMap values {
        {QvNibKey::frame, QRectF(10, 20, 100, 24)}, {QvNibKey::title, "Apply"}, {QvNibKey::identifier, "HAND"},
        {QvNibKey::tag, 7}, {QvNibKey::state, 5}, {QvNibKey::enabled, false}, {QvNibKey::fontSize, 11.0},
        {QvNibKey::cellClass, "QvButtonCellSettings"},
    };
    auto button = QvSkinToolkit::createWithCoder<QvPlainButton>("QvPlainButton", values);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(10, 20, 100, 24));
    EXPECT_EQ(button->tag(), 7);
    EXPECT_FALSE(button->isEnabled());
    auto *cell = dynamic_cast<QvButtonCellSettings *>(button->cell());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->title(), "Apply");
    EXPECT_EQ(cell->identifier(), "HAND");
    EXPECT_EQ(cell->state(), QvOnState); // any non-zero state is on
    EXPECT_FALSE(cell->isEnabled());
    EXPECT_EQ(cell->controlView(), button.get());
    EXPECT_TRUE(cell->textAttributes().underline);
    EXPECT_DOUBLE_EQ(QvFont::sizeOf(cell->textAttributes().font), 11.0); // DINPro-Regular at the cell's size

    EXPECT_EQ(QvSkinToolkit::create("NoSuchClass"), nullptr);
    EXPECT_EQ(QvSkinToolkit::create<QvPlainButton>("QvButtonCell"), nullptr); // a cell, not a button
    for (const char *name :
         {"QvButtonCell", "QvButtonWithRegularFontCell", "QvWithSystemFontButtonCell", "QvDeviceUpdateButtonCell",
          "QvSaveButtonCell", "QvButtonCellWithImage", "QvButtonCellControls", "QvButtonCellSettings",
          "QvHighlightedButtonCell", "QvManualSyncButtonCell", "QvManualSyncTriColorButtonCell", "QvCell",
          "QvPlainButtonCell", "QvView", "QvControl", "QvPlainButton", "QvPlainMatrix"})
        EXPECT_NE(QvSkinToolkit::create(name), nullptr) << name;
}

TEST_F(QvPushButtonTest, WithoutItsFaceTheTitleIsDrawnInTheBaseFont)
{
    ASSERT_TRUE(QFile::remove(resources() + "/DINPro-Regular.otf"));
    ASSERT_FALSE(QvFont::getDefaultRegularFont(10.0f).has_value());
    auto button = buttonWith(std::make_unique<QvButtonCell>(), "BASE FONT");
    EXPECT_EQ(button->cell()->textAttributes().font, button->cell()->font());
    const QImage image = grab(*button);
    EXPECT_GT(count(image, QvSkinColors::enabledText(), {}, 30), 10);
}

TEST_F(QvPushButtonTest, SetTextColorChangesTheTitleOfEverySettingsCellAtItsNextDraw)
{
    auto first = buttonWith(std::make_unique<QvButtonCellSettings>(), "ONE");
    auto second = buttonWith(std::make_unique<QvButtonCellSettings>(), "TWO");
    const QColor lightGray = QvSkinColors::lightGrayColor();
    const QColor chosen(250, 40, 40);
    EXPECT_GT(count(grab(*second), lightGray, {}, 30), 10);

    dynamic_cast<QvButtonCellSettings *>(first->cell())->setTextColor(chosen);
    const QImage after = grab(*second);
    EXPECT_GT(count(after, chosen, {}, 30), 10);
    EXPECT_EQ(count(after, lightGray, {}, 10), 0);
}

} // namespace
} // namespace QvPushButtonTests

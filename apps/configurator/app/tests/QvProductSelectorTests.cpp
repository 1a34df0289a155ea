#include "apps/configurator/app/QvProductSelectorLayout.h"
#include "apps/configurator/app/tests/TileStripTestFixture.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMouseEvent>

#include <chrono>

using namespace std::chrono_literals;
using namespace QvProductSelectorKeys;

namespace {

TEST(TileStripLayoutTest, TilesFlowInRowsFiveApartAndWrapBelowTheTallest)
{
    const QSizeF tile(113, 115);
    struct Case
    {
        const char *name;
        QList<QSizeF> sizes;
        double width;
        QList<QPointF> origins;
    };
    const Case cases[] = {
        {"one row", {tile, tile, tile}, 354, {{5, 5}, {123, 5}, {241, 5}}},
        // 5 + 3 x 118 = 359 holds three, 358 only two.
        // The last tile may reach the right edge.
        {"three fit exactly", {tile, tile, tile, tile}, 354, {{5, 5}, {123, 5}, {241, 5}, {5, 125}}},
        {"wraps", {tile, tile, tile}, 353, {{5, 5}, {123, 5}, {5, 125}}},
        {"below the tallest", {QSizeF(113, 60), tile, QSizeF(113, 30)}, 240, {{5, 5}, {123, 5}, {5, 125}}},
        {"too narrow for one", {tile, tile}, 50, {{5, 5}, {5, 125}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvProductSelectorLayout::flow(c.sizes, c.width), c.origins);
    }
}

TEST(TileStripLayoutTest, SizesScrollTargetsHitsAndNames)
{
    EXPECT_EQ(QvProductSelectorLayout::widthAfterAdding(1, 0), 354);
    EXPECT_EQ(QvProductSelectorLayout::widthAfterAdding(3, 354), 354);
    EXPECT_EQ(QvProductSelectorLayout::widthAfterAdding(4, 354), 472);
    EXPECT_EQ(QvProductSelectorLayout::widthAfterAdding(5, 472), 590);
    for (auto [from, to] : {std::pair {100.0, 0.0}, {300.0, 182.0}, {118.0, 0.0}, {119.0, 1.0}, {0.0, 0.0}})
        EXPECT_EQ(QvProductSelectorLayout::leftScrollTarget(from), to) << from;

    const QList<QRectF> frames {{5, 5, 113, 115}, {123, 5, 113, 115}};
    EXPECT_EQ(QvProductSelectorLayout::holderAt(frames, {130, 50}), 1);
    EXPECT_EQ(QvProductSelectorLayout::holderAt(frames, {120, 50}), std::nullopt);
    EXPECT_EQ(QvProductSelectorLayout::reorderedIndex(0, 1), 1);
    EXPECT_EQ(QvProductSelectorLayout::reorderedIndex(2, 0), 0);
    EXPECT_TRUE(QvProductSelectorLayout::isDrag({10, 10}, {11, 10}));
    EXPECT_TRUE(QvProductSelectorLayout::isDrag({10, 10}, {10, 9}));
    EXPECT_FALSE(QvProductSelectorLayout::isDrag({10, 10}, {10.9, 10.9}));

    struct Name
    {
        double measured;
        int minor;
        double height;
        double fontSize;
    };
    // Two lines from 40 points on 10.11 and later, from above 38 before.
    const Name names[] = {{40, 15, 57, 10}, {39.9, 15, 40, 12}, {40, 10, 57, 10}, {39, 10, 57, 10}, {38, 10, 40, 12}};
    for (const Name &n : names) {
        SCOPED_TRACE(testing::Message() << n.measured << " on 10." << n.minor);
        const auto layout = QvProductSelectorLayout::nameLayout(n.measured, 10, n.minor);
        EXPECT_EQ(layout.frame.height(), n.height);
        EXPECT_EQ(layout.fontSize, n.fontSize);
        // Laid out from the tile's bottom: 4 points below it for one line,
        // 13 for two.
        EXPECT_EQ(layout.frame.bottom(), n.height == 57 ? 128 : 119);
    }
}

// Sends a mouse event to the strip at a point of its own.
void send(QWidget &widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    const QPointF scene = widget.mapTo(widget.window(), at);
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent event(type, at, scene, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

class Recorder : public QvProductSelectorViewControllerDelegate
{
public:
    Recorder() : QvProductSelectorViewControllerDelegate({QStringLiteral("productIsSelected")}) {}
    void productIsSelected(const QvTileInfo &info) override { reported.append(info->value(kItemName).toString()); }
    QStringList reported;
};

TEST_F(TileStripTest, TheStripIsThreeTilesWideThenGrowsByATileAndShrinksTo365)
{
    QList<double> widths;
    for (int i = 1; i <= 5; ++i) {
        controller->addProduct(tile(QStringLiteral("T%1").arg(i), QStringLiteral("0x%1").arg(0x10 + i, 0, 16)));
        widths.append(strip().width());
        EXPECT_EQ(strip().height(), 125); // a row of tiles and its gaps
    }
    EXPECT_EQ(widths, (QList<double> {354, 354, 354, 472, 590}));
    // Removing by id, the id compared by its value.
    controller->removeProductWithPID(QStringLiteral("15"));
    EXPECT_EQ(strip().width(), 590);
    controller->removeProductWithPID(QStringLiteral("0x0014"));
    EXPECT_EQ(strip().width(), 365);
    EXPECT_EQ(holderNames(), (QList<QString> {"T1", "T2", "T3"}));
    EXPECT_EQ(controller->productSelectorItems().size(), 3);
}

TEST_F(TileStripTest, TheScrollButtonsFollowTheNumberOfTilesAndScrollByATile)
{
    QvPlainButton &left = *controller->leftScrollButton();
    QvPlainButton &right = *controller->rightScrollButton();
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    for (int i = 1; i <= 3; ++i)
        controller->addProduct(tile(QStringLiteral("T%1").arg(i), QString::number(0x20 + i, 16)));
    EXPECT_TRUE(left.isVisible());
    EXPECT_FALSE(left.isEnabled());
    controller->addProduct(tile(QStringLiteral("T4"), QStringLiteral("24")));
    for (QvPlainButton *button : {&left, &right}) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->buttonCell()->image().name().endsWith(QStringLiteral("_ON")));
        EXPECT_FALSE(button->buttonCell()->alternateImage().name().endsWith(QStringLiteral("_ON")));
    }
    EXPECT_EQ(left.buttonCell()->image().name(), QStringLiteral("Arrow_Left_ON"));
    EXPECT_EQ(right.buttonCell()->image().name(), QStringLiteral("Arrow_Right_ON"));
    // The same id value again changes nothing.
    controller->addProduct(tile(QStringLiteral("Again"), QStringLiteral("0x24")));
    EXPECT_EQ(controller->productSelectorItems().size(), 4);

    controller->addProduct(tile(QStringLiteral("T5"), QStringLiteral("25")));
    controller->addProduct(tile(QStringLiteral("T6"), QStringLiteral("26")));
    QScrollBar &scroller = *controller->productScrollView()->horizontalScrollBar();
    for (auto [from, to] : {std::pair {100, 0}, {300, 182}}) {
        scroller.setValue(from);
        ASSERT_EQ(scroller.value(), from);
        controller->leftScrollClicked();
        EXPECT_EQ(scroller.value(), to);
    }
    scroller.setValue(0);
    controller->rightScrollClicked();
    EXPECT_EQ(scroller.value(), 118);

    controller->removeProduct(QStringLiteral("T6"));
    controller->removeProduct(QStringLiteral("T5"));
    controller->removeProduct(QStringLiteral("T4"));
    EXPECT_FALSE(left.isEnabled());
    EXPECT_EQ(left.buttonCell()->image().name(), QStringLiteral("Arrow_Left"));
    EXPECT_EQ(right.buttonCell()->alternateImage().name(), QStringLiteral("Arrow_Right_ON"));
    // A name the list does not hold leaves the buttons as they are.
    controller->removeProduct(QStringLiteral("Nobody"));
    EXPECT_TRUE(left.isVisible());
    controller->removeAllProducts();
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    EXPECT_TRUE(strip().holders().isEmpty());
}

TEST_F(TileStripTest, DraggingMovesTheHolderAndTheTileFliesBack)
{
    for (const char *name : {"A", "B", "C"})
        controller->addProduct(tile(QLatin1String(name), QString::number(name[0], 16)));
    settle();
    QvTileAnimation::setEnabled(true);
    qv::ClockAnimationDriver driver;
    driver.install();
    auto centre = [&](int index) { return QRectF(strip().holders()[index]->geometry()).center(); };

    // A over B: A's holder goes after B.
    QvProductItem *a = strip().holders()[0]->item();
    send(strip(), QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
    ASSERT_EQ(strip().draggedItem(), a);
    EXPECT_EQ(a->parentWidget(), &strip());
    EXPECT_TRUE(a->pickedUp());
    const QPointF overB = centre(1) + QPointF(10, 0);
    send(strip(), QEvent::MouseMove, centre(0) + QPointF(60, 0), Qt::LeftButton);
    EXPECT_EQ(holderNames(), (QList<QString> {"A", "B", "C"})); // not yet over B's centre half
    send(strip(), QEvent::MouseMove, overB, Qt::LeftButton);
    EXPECT_EQ(holderNames(), (QList<QString> {"B", "A", "C"}));
    EXPECT_NEAR(QRectF(a->geometry()).center().x(), overB.x(), 1.0); // follows the pointer
    send(strip(), QEvent::MouseButtonRelease, overB, Qt::NoButton);
    EXPECT_EQ(a->parentWidget(), strip().holders()[1]);
    EXPECT_FALSE(a->pickedUp());
    EXPECT_NE(a->pos(), QPoint(0, 0));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    clock.advance(400ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->pos(), QPoint(0, 0)); // flown back into its holder
    EXPECT_FALSE(a->isSelected());     // a drag selects nothing

    // C over B (its left neighbour now being A): C goes before A.
    strip().layoutIfNeeded();
    clock.advance(400ms);
    QCoreApplication::processEvents();
    send(strip(), QEvent::MouseButtonPress, centre(2), Qt::LeftButton);
    send(strip(), QEvent::MouseMove, centre(1), Qt::LeftButton);
    send(strip(), QEvent::MouseButtonRelease, centre(1), Qt::NoButton);
    EXPECT_EQ(holderNames(), (QList<QString> {"B", "C", "A"}));
    driver.uninstall();
}

TEST_F(TileStripTest, AClickSelectsAnEnabledTileAndReportsEveryTile)
{
    Recorder recorder;
    controller->setProductSelectorViewControllerDelegate(&recorder);
    controller->addProduct(tile(QStringLiteral("On"), QStringLiteral("31")));
    controller->addProduct(tile(QStringLiteral("Off"), QStringLiteral("32")));
    controller->setProductEnabledWithPID(false, QStringLiteral("0x32"));
    settle();
    const QList<QvProductItemHolder *> holders = strip().holders();
    auto click = [&](int index, QPointF nudge) {
        const QPointF at = QRectF(holders[index]->geometry()).center();
        send(strip(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(strip(), QEvent::MouseMove, at + nudge, Qt::LeftButton);
        send(strip(), QEvent::MouseButtonRelease, at + nudge, Qt::NoButton);
    };
    click(0, {0.5, 0.9});
    QvProductItem &on = *holders[0]->item();
    EXPECT_TRUE(holders[0]->itemInfo()->value(kItemState).toBool());
    EXPECT_TRUE(on.isSelected());
    EXPECT_EQ(on.label()->colour, QColor::fromRgbF(0, 1, 0, 1));
    EXPECT_TRUE(on.picturePath().endsWith(QStringLiteral("On_ON.png")));
    EXPECT_EQ(controller->productSelectorView()->productSelectedDict()->value(kItemName), QStringLiteral("On"));

    click(1, {});
    EXPECT_FALSE(holders[1]->itemInfo()->value(kItemState).toBool());
    EXPECT_FALSE(holders[1]->item()->isSelected());
    EXPECT_EQ(holders[1]->item()->label()->colour, QColor::fromRgbF(0.2, 0.2, 0.2, 1));
    EXPECT_TRUE(on.isSelected()); // the disabled tile took nothing away
    EXPECT_EQ(recorder.reported, (QStringList {"On", "Off"}));

    // A move of 1 point is a drag: nothing is reported.
    click(0, {1, 0});
    EXPECT_EQ(recorder.reported.size(), 2);
}

TEST_F(TileStripTest, AnUpdatingTileCannotBePickedUpAndKeepsDraggingLocked)
{
    controller->addProduct(tile(QStringLiteral("Busy"), QStringLiteral("41")));
    controller->addProduct(tile(QStringLiteral("Idle"), QStringLiteral("42")));
    settle();
    controller->showProgressOfProductWithPID(QStringLiteral("41"));
    QvProductItemHolder &busy = *strip().holders()[0];
    ASSERT_NE(busy.updateProgressIndicator(), nullptr);
    EXPECT_EQ(busy.updateProgressIndicator()->height(), 14);
    EXPECT_EQ(busy.updateProgressIndicator()->x(), busy.x() + 10);
    controller->updateProgressWithName(QString(), QStringLiteral("0x41"), 30, 0, 100, QStringLiteral("Updating 30%"));
    QCoreApplication::processEvents(); // the bar takes its value on the main queue
    EXPECT_EQ(busy.updateProgressIndicator()->doubleValue(), 30);
    EXPECT_EQ(busy.item()->progressLabelLayer()->text, QStringLiteral("Updating 30%"));
    EXPECT_TRUE(strip().isDraggingLocked());

    send(strip(), QEvent::MouseButtonPress, QRectF(busy.geometry()).center(), Qt::LeftButton);
    EXPECT_EQ(strip().draggedItem(), nullptr);
    send(strip(), QEvent::MouseButtonRelease, QRectF(busy.geometry()).center(), Qt::NoButton);

    // Locked, the other tile lifts but does not move.
    QvProductItemHolder &idle = *strip().holders()[1];
    const QPointF at = QRectF(idle.geometry()).center();
    send(strip(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    EXPECT_NE(strip().draggedItem(), nullptr);
    send(strip(), QEvent::MouseMove, at - QPointF(118, 0), Qt::LeftButton);
    send(strip(), QEvent::MouseButtonRelease, at - QPointF(118, 0), Qt::NoButton);
    EXPECT_EQ(holderNames(), (QList<QString> {"Busy", "Idle"}));
    EXPECT_TRUE(idle.itemInfo()->value(kItemState).toBool()); // counted as a click

    EXPECT_FALSE(strip().unlockDragging());
    EXPECT_TRUE(strip().isDraggingLocked());
    controller->hideProgressOfProductWithPID(QStringLiteral("0x41"));
    EXPECT_EQ(busy.updateProgressIndicator(), nullptr);
    EXPECT_FALSE(strip().isDraggingLocked());
    EXPECT_TRUE(strip().unlockDragging());
}

TEST_F(TileStripTest, TheUpdateButtonOpensThePromptAndRestartAsksTheUpdater)
{
    QvTileInfo info = tile(QStringLiteral("Mouse"), QStringLiteral("0x1A"));
    info->insert(kNeedsUpdate, true);
    controller->addProduct(info);
    settle();
    QvProductItemHolder &holder = *strip().holders()[0];
    EXPECT_FALSE(holder.updateButtonIsInView());
    clock.advance(100ms);
    settle();
    ASSERT_TRUE(holder.updateButtonIsInView());
    QvPlainButton *button = holder.updateButton();
    EXPECT_EQ(button->geometry(), QRect(holder.pos() + QvProductItemHolder::updateButtonOffset(), QSize(66, 17)));

    button->sendAction();
    ASSERT_NE(controller->updateDeviceAlertWindow(), nullptr);
    EXPECT_TRUE(controller->updateDeviceAlertWindow()->isVisible());
    if (const QString folder = qEnvironmentVariable("QV_GRAB_DIR"); !folder.isEmpty())
        controller->updateDeviceAlertWindow()->grab().save(folder + QStringLiteral("/update-prompt.png"));
    EXPECT_EQ(controller->deviceInfoToUpdate()->value(kItemName), QStringLiteral("Mouse"));
    controller->laterClicked();
    EXPECT_FALSE(controller->deviceInfoToUpdate().has_value());
    EXPECT_TRUE(poster->posted().isEmpty());

    button->sendAction();
    controller->restartNowClicked();
    ASSERT_EQ(poster->posted().size(), 1);
    EXPECT_EQ(poster->posted()[0],
              (QVariantMap {{"PELLUX_UI_OPERATION", 9},
                            {"PELLUX_DEVICE_TO_UPDATE_DICT",
                             QVariantMap {{"PELLUX_NEW_DEVICE_PRODUCT_NAME", "Mouse"},
                                          {"PELLUX_DEVICE_NEEDS_UPDATE", true},
                                          {"PELLUX_NEW_DEVICE_PID", "26"}}}}));
    EXPECT_FALSE(window.isVisible()); // closed for the updater

    // Removing the tile by name takes its button with it.
    QPointer<QvPlainButton> gone(button);
    controller->removeProduct(QStringLiteral("Mouse"));
    EXPECT_TRUE(gone.isNull());
}

TEST_F(TileStripTest, AHeadsetUpdateGoesStraightToTheUpdater)
{
    qv::NotificationCenter::defaultCenter().post(
        QLatin1String(kUpdateDeviceNotification), {},
        {{kItemName, "Headset One"}, {kPid, "0x0A"}, {kNewDeviceType, "Headset"}});
    ASSERT_EQ(poster->posted().size(), 1);
    EXPECT_EQ(poster->posted()[0].value("PELLUX_DEVICE_TO_UPDATE_DICT").toMap().value("PELLUX_NEW_DEVICE_PID"),
              QStringLiteral("10"));
    ASSERT_NE(controller->updateDeviceAlertWindow(), nullptr);
    EXPECT_FALSE(controller->updateDeviceAlertWindow()->isVisible());
    // Without user information nothing happens.
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kUpdateDeviceNotification));
    EXPECT_EQ(poster->posted().size(), 1);
}

} // namespace

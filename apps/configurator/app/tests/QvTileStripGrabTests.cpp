#include "apps/configurator/app/tests/TileStripTestFixture.h"

#include <QProcessEnvironment>

#include <chrono>

using namespace std::chrono_literals;
using namespace QvProductSelectorKeys;

namespace {

// How many pixels of the rectangle are close to the colour.
int pixelsNear(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 40)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                <= tolerance)
                ++count;
        }
    }
    return count;
}

TEST_F(TileStripTest, ANarrowStripOfFiveTilesReadsInTwoRows)
{
    // Selected, updating with its status, with an update button, without
    // pictures, and a plain one.
    controller->addProduct(tile(QStringLiteral("SKARN PRO"), QStringLiteral("0x51")));
    controller->addProduct(tile(QStringLiteral("CORVANE WIRELESS KEYBOARD"), QStringLiteral("0x52")));
    QvTileInfo needsUpdate = tile(QStringLiteral("VANE"), QStringLiteral("0x53"));
    needsUpdate->insert(kNeedsUpdate, true);
    controller->addProduct(needsUpdate);
    controller->addProduct(tile(QStringLiteral("PRISMEL HEADSET"), QStringLiteral("0x54"), false));
    controller->addProduct(tile(QStringLiteral("MAT"), QStringLiteral("0x55")));
    controller->selectProduct(QStringLiteral("SKARN PRO"));
    controller->showProgressOfProduct(QStringLiteral("CORVANE WIRELESS KEYBOARD"));
    controller->updateProgressWithName(QStringLiteral("CORVANE WIRELESS KEYBOARD"), 40, 0, 100,
                                       QStringLiteral("Updating 40%"));
    clock.advance(100ms);
    settle();

    // Narrower than the five: three in the first row, two in the second.
    QvProductSelectorView &view = strip();
    view.resize(359, 245);
    // On the main window's dark fill, as a person sees it.
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, QColor(45, 45, 45));
    view.setPalette(palette);
    settle();
    view.layoutIfNeeded();
    QList<QPoint> origins;
    for (QvProductItemHolder *holder : view.holders())
        origins.append(holder->pos());
    EXPECT_EQ(origins, (QList<QPoint> {{5, 5}, {123, 5}, {241, 5}, {5, 125}, {123, 125}}));
    const QRect second = view.holders()[1]->geometry();
    EXPECT_EQ(view.holders()[1]->updateProgressIndicator()->x(), second.x() + 10);

    const QImage grab = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QV_GRAB_DIR"));
    if (!folder.isEmpty())
        grab.save(folder + QStringLiteral("/tile-strip.png"));
    ASSERT_EQ(grab.size(), QSize(359, 245));

    const auto nameBox = [&](int index) {
        const QvProductItem &item = *view.holders()[index]->item();
        return item.label()->frame.translated(view.holders()[index]->pos()).toRect().intersected(grab.rect());
    };
    // The names lie under the pictures, the selected one green, the others dark.
    for (int index = 0; index < 5; ++index)
        EXPECT_GT(nameBox(index).top(), view.holders()[index]->y() + 60) << index;
    EXPECT_GT(pixelsNear(grab, nameBox(0), QColor(0, 255, 0), 120), 20);
    EXPECT_EQ(pixelsNear(grab, nameBox(2), QColor(0, 255, 0), 120), 0);
    EXPECT_GT(pixelsNear(grab, nameBox(2), QColor(51, 51, 51)), 20);
    // Two lines for the long name.
    EXPECT_EQ(view.holders()[1]->item()->label()->frame.height(), 57);
    // The tile without pictures: its dark name on the light fallback.
    EXPECT_GT(pixelsNear(grab, nameBox(3), QColor(200, 200, 200), 20), 1000);
    EXPECT_GT(pixelsNear(grab, nameBox(3), QColor(51, 51, 51)), 20);
    // The status text, the bar and the update button are drawn.
    EXPECT_GT(pixelsNear(grab, QRect(second.x(), second.y() + 22, 113, 26), QColor(204, 204, 204), 60), 5);
    ASSERT_TRUE(view.holders()[2]->updateButtonIsInView());
    EXPECT_TRUE(view.holders()[2]->updateButton()->isVisible());
}

} // namespace

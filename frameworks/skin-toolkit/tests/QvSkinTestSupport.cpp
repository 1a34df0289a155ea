#include "frameworks/skin-toolkit/tests/QvSkinTestSupport.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "testing/skin-fixtures/QvSkinFixtures.h"

#include <QCoreApplication>
#include <QCursor>

#include <cstdlib>

namespace {

constexpr auto kResourcesVariable = "QV_SKIN_TOOLKIT_RESOURCES_DIR";
// Off every screen, so no window a test shows opens under the pointer.
constexpr QPoint kParkedPointer(-10000, -10000);

} // namespace

void QvSkinTest::SetUp()
{
    ASSERT_TRUE(_dir.isValid());
    if (qEnvironmentVariableIsSet(kResourcesVariable))
        _saved = qgetenv(kResourcesVariable);
    qputenv(kResourcesVariable, QFile::encodeName(_dir.path()));
    if (withFixtures()) {
        QString error;
        ASSERT_TRUE(QvSkinFixtures::write(_dir.path(), &error)) << error.toStdString();
    }
    QvFont::unregisterForTesting();
    // The pointer stays where an earlier test of the process moved it (a
    // mouse move of QTest sets the cursor position); a window shown under
    // it gets an enter at once.
    QCursor::setPos(kParkedPointer);
    QCoreApplication::processEvents();
}

void QvSkinTest::TearDown()
{
    QvFont::unregisterForTesting();
    if (_saved)
        qputenv(kResourcesVariable, *_saved);
    else
        qunsetenv(kResourcesVariable);
}

namespace QvSkinPixels {

QImage grab(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage grabWithoutBackground(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

int count(const QImage &image, const QColor &color, QRect area, int tolerance)
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance))
                ++found;
        }
    }
    return found;
}

} // namespace QvSkinPixels

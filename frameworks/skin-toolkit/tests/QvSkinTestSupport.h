#pragma once
// Shared set-up of the toolkit's tests: a fresh fixture resource folder (or
// an empty one) as the toolkit's resource root, fonts registered anew, the
// pointer away from every window, and pixel helpers for grabs.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

class QvSkinTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder the toolkit reads its resources from.
    [[nodiscard]] QString resources() const { return _dir.path(); }
    // Writes the fixtures into it (the default); without, it stays empty.
    virtual bool withFixtures() const { return true; }

private:
    QTemporaryDir _dir;
    std::optional<QByteArray> _saved;
};

namespace QvSkinPixels {

// The widget drawn offscreen at a device pixel ratio of 1.
[[nodiscard]] QImage grab(QWidget &widget);
// The same without the window's background: what the widget draws over a
// transparent image, so translucent colours keep their alpha.
[[nodiscard]] QImage grabWithoutBackground(QWidget &widget);
[[nodiscard]] bool near(const QColor &a, const QColor &b, int tolerance = 6);
// Number of pixels in the rectangle that are near the colour.
[[nodiscard]] int count(const QImage &image, const QColor &color, QRect area = {}, int tolerance = 6);

} // namespace QvSkinPixels

#pragma once
// The colours of the skin in one place: the standard text colours that most
// cells use, the panel colours of the flat fallback, and the platform's
// named colours. Calibrated, device and generic colour spaces are all sRGB.

#include <QColor>

class QvSkinColors
{
public:
    // From 0...255 components (a component above 255 counts as 255).
    [[nodiscard]] static QColor srgb(double red, double green, double blue, double alpha = 1.0);
    // A grey of the given white level (0...1); single-precision values such
    // as 0.4 are used as written.
    [[nodiscard]] static QColor calibratedWhite(float white, float alpha);

    // Standard text colours.
    [[nodiscard]] static QColor enabledText();     // (150, 150, 150)
    [[nodiscard]] static QColor disabledText();    // black, alpha 0.6
    [[nodiscard]] static QColor highlightedText(); // pure green
    [[nodiscard]] static QColor selectedText();    // (0, 100, 0)
    [[nodiscard]] static QColor listHighlight();   // (0, 150, 0)
    [[nodiscard]] static QColor lightText();       // (200, 200, 200)
    [[nodiscard]] static QColor matchColor();      // (0, 50, 0)

    // The disabled look's title and shade.
    [[nodiscard]] static QColor disabledTitle(); // white 0.4, alpha 0.6
    [[nodiscard]] static QColor disabledShade(); // black, alpha 0.5

    // The flat panel of controls without their images.
    [[nodiscard]] static QColor panelFill();    // (45, 45, 45)
    [[nodiscard]] static QColor panelOutline(); // (150, 150, 150)
    // The flat box of text fields without their images.
    [[nodiscard]] static QColor fieldFill(); // (30, 30, 30)

    // The platform's named colours.
    [[nodiscard]] static QColor blackColor();
    [[nodiscard]] static QColor whiteColor();
    [[nodiscard]] static QColor grayColor();      // white 0.5
    [[nodiscard]] static QColor lightGrayColor(); // white 2/3
    [[nodiscard]] static QColor darkGrayColor();  // white 1/3
    [[nodiscard]] static QColor orangeColor();    // (1, 0.5, 0)
    [[nodiscard]] static QColor greenColor();
    [[nodiscard]] static QColor redColor();
    [[nodiscard]] static QColor clearColor();
};

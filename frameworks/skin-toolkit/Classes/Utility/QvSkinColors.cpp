#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <algorithm>

namespace {

double unit(double component)
{
    return std::clamp(component / 255.0, 0.0, 1.0);
}

} // namespace

QColor QvSkinColors::srgb(double red, double green, double blue, double alpha)
{
    return QColor::fromRgbF(float(unit(red)), float(unit(green)), float(unit(blue)), float(std::clamp(alpha, 0.0, 1.0)));
}

QColor QvSkinColors::calibratedWhite(float white, float alpha)
{
    return QColor::fromRgbF(white, white, white, alpha);
}

QColor QvSkinColors::enabledText() { return srgb(150, 150, 150); }
QColor QvSkinColors::disabledText() { return calibratedWhite(0.0f, 0.6f); }
QColor QvSkinColors::highlightedText() { return greenColor(); }
QColor QvSkinColors::selectedText() { return srgb(0, 100, 0); }
QColor QvSkinColors::listHighlight() { return srgb(0, 150, 0); }
QColor QvSkinColors::lightText() { return srgb(200, 200, 200); }
QColor QvSkinColors::matchColor() { return srgb(0, 50, 0); }

QColor QvSkinColors::disabledTitle() { return calibratedWhite(0.4f, 0.6f); }
QColor QvSkinColors::disabledShade() { return calibratedWhite(0.0f, 0.5f); }

QColor QvSkinColors::panelFill() { return srgb(45, 45, 45); }
QColor QvSkinColors::panelOutline() { return srgb(150, 150, 150); }
QColor QvSkinColors::fieldFill() { return srgb(30, 30, 30); }

QColor QvSkinColors::blackColor() { return calibratedWhite(0.0f, 1.0f); }
QColor QvSkinColors::whiteColor() { return calibratedWhite(1.0f, 1.0f); }
QColor QvSkinColors::grayColor() { return calibratedWhite(0.5f, 1.0f); }
QColor QvSkinColors::lightGrayColor() { return calibratedWhite(2.0f / 3.0f, 1.0f); }
QColor QvSkinColors::darkGrayColor() { return calibratedWhite(1.0f / 3.0f, 1.0f); }
QColor QvSkinColors::orangeColor() { return QColor::fromRgbF(1.0f, 0.5f, 0.0f); }
QColor QvSkinColors::greenColor() { return QColor::fromRgbF(0.0f, 1.0f, 0.0f); }
QColor QvSkinColors::redColor() { return QColor::fromRgbF(1.0f, 0.0f, 0.0f); }
QColor QvSkinColors::clearColor() { return QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.0f); }

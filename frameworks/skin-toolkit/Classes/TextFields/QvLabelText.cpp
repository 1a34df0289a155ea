#include "frameworks/skin-toolkit/Classes/TextFields/QvLabelText.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

namespace QvLabelText {

QvTextAttributes withFace(QvTextAttributes base, FaceAccessor face, float size, const QColor &color)
{
    base.foreground = color;
    if (auto font = face(size))
        base.font = *font;
    return base;
}

QvTextAttributes keepingSize(QvTextAttributes base, FaceAccessor face)
{
    double size = QvFont::sizeOf(base.font);
    if (!(size > 0))
        size = QvFont::kSystemFontSize; // Qt has no font of size 0
    if (auto font = face(float(size)))
        base.font = *font;
    return base;
}

} // namespace QvLabelText

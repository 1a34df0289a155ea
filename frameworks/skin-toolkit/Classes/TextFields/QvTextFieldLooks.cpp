#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLooks.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace QvTextFieldLooks {

QvTextFieldLook withColors(const QColor &enabledText)
{
    QvTextFieldLook look;
    look.selectedText = QvSkinColors::blackColor();
    look.enabledText = enabledText;
    look.highlightBackground = QvSkinColors::srgb(0, 100, 0);
    look.caret = QvSkinColors::grayColor();
    look.disabledText = QvSkinColors::calibratedWhite(0.2f, 1.0f);
    return look;
}

void setStandardImages(QvTextFieldLook &look, const char *focusRingName)
{
    look.background = background("EditableTextBackground");
    look.error = error("EditableTextBackgroundError");
    look.focusRing = focusRing(focusRingName);
}

void setRegularFont(QvTextFieldLook &look, float regularSize)
{
    look.face = &QvFont::getDefaultRegularFont;
    look.fontSize = regularSize;
}

QvSkinImage background(const char *name)
{
    return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::FieldBackground);
}

QvSkinImage error(const char *name)
{
    return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::FieldError);
}

QvSkinImage focusRing(const char *name)
{
    return QvSkinImage::imageNamed(QString::fromLatin1(name), QvImageRole::FocusRing);
}

QColor grey150()
{
    return QvSkinColors::srgb(150, 150, 150);
}

QColor grey200()
{
    return QvSkinColors::srgb(200, 200, 200);
}

} // namespace QvTextFieldLooks

#include "apps/configurator/app/Warranty/CustomTextFieldWithPointingCursor.h"

CustomTextFieldWithPointingCursor::CustomTextFieldWithPointingCursor(QWidget *parent)
    : QLabel(parent)
{
    resetCursorRects();
}

void CustomTextFieldWithPointingCursor::resetCursorRects()
{
    // A widget's cursor covers its whole rectangle.
    setCursor(Qt::PointingHandCursor);
}

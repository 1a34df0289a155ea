#include "frameworks/skin-toolkit/Classes/TableView/QvTableTextAttributes.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

void QvTableTextAttributes::applyTo(QvTextAttributes &attributes) const
{
    if (font)
        attributes.font = *font;
    if (foreground)
        attributes.foreground = *foreground;
    if (alignment)
        attributes.alignment = *alignment;
    if (truncatesTail)
        attributes.truncatesTail = *truncatesTail;
}

QvTableTextAttributes QvTableTextAttributes::regular(Qt::Alignment alignment, const QColor &foreground, float size)
{
    QvTableTextAttributes attributes;
    attributes.alignment = alignment;
    attributes.truncatesTail = true;
    attributes.foreground = foreground;
    attributes.font = QvFont::getDefaultRegularFont(size);
    return attributes;
}

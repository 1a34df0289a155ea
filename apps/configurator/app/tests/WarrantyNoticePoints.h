#pragma once
// Points of the main window's warranty notice ("Warranty: " and the link
// "Register Now", left aligned in its label), for clicks in the tests.

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

#include <QFontMetrics>
#include <QLabel>

namespace WarrantyNoticePoints {

// The point at that fraction of the width of "Register Now" (in [0, 1]),
// or of "Warranty: " before it, on the label's middle line.
inline QPoint at(const QLabel &notice, double fraction, bool inLink = true)
{
    const QString family = QvFont::getDefaultRegularFont(12).value_or(QvFont::systemFontOfSize(12)).family();
    QFont prefix(family);
    prefix.setPixelSize(12);
    QFont link(family);
    link.setPixelSize(11);
    const int prefixWidth = QFontMetrics(prefix).horizontalAdvance(QStringLiteral("Warranty: "));
    const int linkWidth = QFontMetrics(link).horizontalAdvance(QStringLiteral("Register Now"));
    const int x = inLink ? prefixWidth + int(fraction * linkWidth) : int(fraction * prefixWidth);
    return {notice.contentsRect().left() + x, notice.height() / 2};
}

} // namespace WarrantyNoticePoints

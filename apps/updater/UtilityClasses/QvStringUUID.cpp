#include "apps/updater/UtilityClasses/QvStringUUID.h"

#include "Common/QvStringUUID.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace qv::updater {

QString QvStringUUID::UUIDString()
{
    return ::QvStringUUID::UUIDString();
}

QSizeF QvStringUUID::sizeForWidth(const QString &text, qreal width, qreal height, const QFont &font)
{
    if (text.isEmpty())
        return {0, 0};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal usedWidth = 0;
    qreal usedHeight = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        if (usedHeight > 0 && usedHeight + line.height() > height)
            break;
        line.setPosition({0, usedHeight});
        usedHeight += line.height();
        usedWidth = std::max(usedWidth, line.naturalTextWidth());
    }
    layout.endLayout();
    return {std::min(usedWidth, width), usedHeight};
}

qreal QvStringUUID::heightForWidth(const QString &text, qreal width, const QFont &font)
{
    return sizeForWidth(text, width, std::numeric_limits<float>::max(), font).height();
}

} // namespace qv::updater

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyBlockList.h"

#include "platform/foundation/PropertyList.h"

namespace qv::sdk {

const QString &QvReplyBlockList::propertyListHeader()
{
    static const QString kHeader = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n");
    return kHeader;
}

QVariantList QvReplyBlockList::split(const QString &text, const Markers &markers)
{
    static const QString kDict = QStringLiteral("<dict>");
    static const QString kContent = QStringLiteral("<Content>");
    static const QString kClose = QStringLiteral("</dict></plist>");
    const QString start = QLatin1String(markers.start);
    const QString end = QLatin1String(markers.end);

    QVariantList values;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype begin = text.indexOf(start, from);
        if (begin < 0)
            break;
        const qsizetype close = text.indexOf(end, begin + start.size());
        if (close < 0)
            break;  // a block that never ends: nothing after it is read
        const qsizetype blockEnd = close + end.size();
        from = blockEnd;
        const qsizetype dict = text.indexOf(kDict, begin);
        if (dict < 0 || dict >= close)
            continue;
        QString piece = text.mid(dict, blockEnd - dict);
        piece.replace(kContent, propertyListHeader());
        piece.replace(end, kClose);
        QString error;
        const QVariant value = PropertyList::decode(piece.toUtf8(), &error);
        if (value.isValid())
            values.append(value);
    }
    return values;
}

} // namespace qv::sdk

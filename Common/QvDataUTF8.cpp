#include "Common/QvDataUTF8.h"

#include <QStringDecoder>

std::optional<QString> QvDataUTF8::convertToUTF8String(QByteArrayView data)
{
    if (data.isEmpty())
        return std::nullopt;
    const qsizetype end = data.indexOf('\0');
    const QByteArrayView text = end < 0 ? data : data.first(end);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(text);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

#pragma once
// Zero-terminated text inside data: the bytes before the first zero byte
// (all of them when there is none) read as UTF-8.

#include <QByteArrayView>
#include <QString>

#include <optional>

class QvDataUTF8
{
public:
    // Nothing for empty data or bytes that are not valid UTF-8.
    [[nodiscard]] static std::optional<QString> convertToUTF8String(QByteArrayView data);
};

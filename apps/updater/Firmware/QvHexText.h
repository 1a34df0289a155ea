#pragma once
// Hex digit pairs of firmware record text as bytes, and the byte sum their
// checksums are made of. Pure.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace qv::updater::hextext {

inline int digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The view from the position on; empty past its end.
inline QByteArrayView from(QByteArrayView text, qsizetype position)
{
    return position < text.size() ? text.sliced(position) : QByteArrayView();
}

// Nothing when a character is not a hex digit or their count is odd.
inline std::optional<QByteArray> bytes(QByteArrayView digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    QByteArray result;
    result.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = digit(digits.at(i));
        const int low = digit(digits.at(i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        result.append(char((high << 4) | low));
    }
    return result;
}

inline quint8 sum(const QByteArray &bytes)
{
    quint8 total = 0;
    for (char byte : bytes)
        total = quint8(total + quint8(byte));
    return total;
}

} // namespace qv::updater::hextext

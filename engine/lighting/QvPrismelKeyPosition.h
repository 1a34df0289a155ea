#pragma once
// A position in a device's key matrix and its key number (row x 100 +
// column), whose decimal text keys layer key tables and frames.

#include <QString>

namespace qv {

struct QvPrismelKeyPosition
{
    qint32 row = 0;
    qint32 column = 0;

    constexpr qint64 keyNumber() const { return qint64(row) * 100 + column; }
    QString keyText() const { return QString::number(keyNumber()); }

    static constexpr QvPrismelKeyPosition fromKeyNumber(qint64 keyNumber)
    {
        return {qint32(keyNumber / 100), qint32(keyNumber % 100)};
    }

    friend constexpr bool operator==(const QvPrismelKeyPosition &, const QvPrismelKeyPosition &) = default;
};

} // namespace qv

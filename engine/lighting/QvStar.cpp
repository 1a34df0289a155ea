#include "engine/lighting/QvStar.h"

#include "engine/lighting/QvPrismelKeyPosition.h"

namespace qv {

QvStar::QvStar(qint32 row, qint32 column, qint64 frameIndex, qint64 randomIndex)
    : row(row)
    , column(column)
    , frameIndex(frameIndex)
    , randomNumberIndex(randomIndex)
{
}

qint64 QvStar::locationKey() const
{
    return QvPrismelKeyPosition{row, column}.keyNumber();
}

QString QvStar::location() const
{
    return QString::number(locationKey());
}

} // namespace qv

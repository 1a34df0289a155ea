#pragma once
// One star of the starlight effect: the key it sits on, how far it is
// through its colour sequence, and (in random-colour mode) its own sequence.
// A plain value, owned by the effect's producer.

#include "engine/lighting/QvPrismelColor.h"

#include <QString>

#include <vector>

namespace qv {

struct QvStar
{
    QvStar(qint32 row, qint32 column, qint64 frameIndex, qint64 randomIndex);

    // The frame key of the star's position.
    qint64 locationKey() const;
    QString location() const;

    qint32 row = 0;
    qint32 column = 0;
    qint64 frameIndex = 0;
    // Index of the star's key in the effect's layer-key list.
    qint64 randomNumberIndex = 0;
    // The star's own colour sequence (random-colour mode only).
    std::vector<QvPrismelRgb> frames;
};

} // namespace qv

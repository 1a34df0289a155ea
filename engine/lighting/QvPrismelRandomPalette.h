#pragma once
// The eight colours that effects with a "random" colour pick from, and the
// draw that never picks the same colour twice in a row. Stateless; the
// caller keeps the last index and passes the random source of its effect.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelRandomSource.h"

namespace qv {

class QvPrismelRandomPalette
{
public:
    static constexpr qint64 count = 8;

    // Palette colour as gradient input bytes; black for an index outside
    // the palette.
    static QvPrismelRgb color(qint64 index);
    // Draws indexes (random number modulo 8) until one differs from
    // `previous`. A source that keeps answering `previous` cannot hang the
    // caller: after a bounded number of draws the next index is taken.
    static qint64 drawIndex(QvPrismelRandomSource &source, qint64 previous);
};

} // namespace qv

#pragma once
// Colour gradients: from colour stops (positions in percent, a colour each)
// one colour per frame. Stateless; safe from any thread.

#include "engine/lighting/QvPrismelColor.h"

#include <QVariantList>

#include <span>
#include <vector>

namespace qv {

class QvPrismelEffectUtility
{
public:
    // The dictionary form: stops are numbers or decimal text, colours
    // {"red", "green", "blue"} fractions 0 to 1; the answer holds frameCount
    // colours {"red", "green", "blue"} of whole numbers 0 to 255.
    static QVariantList generateColorsWithSize(qint64 size, const QVariantList &stops,
                                               const QVariantList &colors, qint64 frameCount);

    // The same on channel bytes. One segment per pair of neighbouring stops
    // among the first `size`; the stop at 100 ends the list. Stops are
    // clamped to 0..100, and a segment whose end does not come after its
    // start writes only its end colours, so nothing outside the frameCount
    // positions is touched. Positions no segment reaches stay black.
    static std::vector<QvPrismelRgb> generateColors(qint64 size, std::span<const qint64> stops,
                                                    std::span<const QvPrismelRgb> colors, qint64 frameCount);
};

} // namespace qv

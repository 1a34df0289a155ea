#pragma once
// The colour lists of the wave and starlight effects: a pattern's gradient
// sampled evenly, or one plain colour repeated. Stateless; safe from any
// thread.

#include "engine/lighting/QvPrismelColor.h"

#include <QVariantMap>

#include <vector>

namespace qv {

class QvPrismelWaveColors
{
public:
    // One colour stop of a pattern: components as fractions 0 to 1, the
    // position as a whole percent 0 to 100.
    struct Stop
    {
        float red = 0;
        float green = 0;
        float blue = 0;
        qint64 marker = 0;
        friend bool operator==(const Stop &, const Stop &) = default;
    };

    // Whether the group settings carry a "pattern" dictionary.
    static bool hasPattern(const QVariantMap &groupSettings);
    // The stops of the group's "pattern": the preset pattern its "name"
    // names when the presets hold it, otherwise its own "stops". Components
    // are read in single precision and kept within 0 to 1, markers within 0
    // to 100 (a stop without "marker" sits at 0); entries that are not
    // dictionaries are skipped.
    static std::vector<Stop> patternStops(const QVariantMap &groupSettings, const QVariantMap &presetPatterns);

    // count colours sampled at p / (count - 1) from the gradient through the
    // stops, ordered by marker (equal markers keep their order): linear
    // between neighbouring stops, the first stop's colour before it and the
    // last one's after it. One stop gives its colour everywhere; no stops
    // give nothing.
    static std::vector<QvPrismelRgb> sampledGradient(std::vector<Stop> stops, qint64 count);

    // With a pattern, max(count, number of stops) colours of its gradient;
    // otherwise the first colour of "colors" (read on its list's scale)
    // count times. Empty when there is no usable colour.
    static std::vector<QvPrismelRgb> initializeFrameColorsUsingSettings(const QVariantMap &groupSettings,
                                                                      const QVariantMap &presetPatterns,
                                                                      qint64 count);

    // A fraction 0 to 1 as a whole number 0 to 255: the product with 255 in
    // single precision, rounded half away from zero.
    static quint8 wholeFromFraction(double fraction);
};

} // namespace qv

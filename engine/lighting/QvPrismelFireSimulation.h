#pragma once
// The fire's looping animation: random heat seeded into the bottom row,
// moved up one row per simulated step and cooled on the way by a fixed
// per-cell table; 100 simulated steps spread over 500 frames with smooth
// in-between frames (the last frame blends back into the first); each
// cell's heat finally tints a colour of a three-stop palette (first colour,
// second colour, black) at a fixed per-cell position. Two geometries: 6 x 22
// and, on matrices of at least 7 x 23, 7 x 23. Stateless; used on the fire
// effect's settings queue.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelRandomSource.h"

#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

namespace qv {

class QvPrismelFireSimulation
{
public:
    static constexpr qint64 framesCount = 500;
    static constexpr qint64 simulatedFrames = 100;

    struct Geometry
    {
        qint64 rows = 6;
        qint64 columns = 22;
        qint64 cells() const { return rows * columns; }
        friend bool operator==(const Geometry &, const Geometry &) = default;
    };
    static constexpr Geometry smallGeometry{6, 22};
    static constexpr Geometry largeGeometry{7, 23};

    static Geometry geometryForMatrix(qint64 matrixRows, qint64 matrixColumns);
    // Heat taken off (as a share of 255) when heat rises into a cell, and
    // the palette position (0 to 255) that tints a cell. Row 0 is the top.
    static quint8 cooling(Geometry geometry, qint64 row, qint64 column);
    static quint8 shade(Geometry geometry, qint64 row, qint64 column);

    // The palette colours from "colors": exactly two colours, put in order
    // by their "id" (ids both negative count by their absolute value; with
    // one of them, an id of 0 or -1 counts as 2), then black. Read on the
    // list's own scale. nullopt for any other number of colours.
    static std::optional<std::array<QvPrismelRgb, 3>> paletteColors(const QVariant &colors);

    // The fire's colours: framesCount frames of geometry.cells() colours,
    // frame after frame, row after row. Empty when "colors" gives no palette.
    static std::vector<QvPrismelRgb> generateFire(const QVariant &colors, Geometry geometry,
                                                  QvPrismelRandomSource &random);
};

} // namespace qv

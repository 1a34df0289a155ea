#pragma once
// The wave's line grid: a line number for every cell of a key group's
// bounding box, so that the cells of one line are lit alike and the wave runs
// from line 0 to the highest line. A plain value owned by one wave effect and
// used on that effect's queue.

#include "engine/lighting/QvPrismelMatrixSize.h"

#include <array>

namespace qv {

class QvPrismelWaveLineGrid
{
public:
    // Near-horizontal line numbers are kept within this many lines, so that
    // no angle makes a pass longer than a few hundred frames.
    static constexpr qint64 lineLimit = 64;

    struct Box
    {
        qint32 minRow = 0;
        qint32 maxRow = 0;
        qint32 minColumn = 0;
        qint32 maxColumn = 0;

        bool contains(qint32 row, qint32 column) const
        {
            return row >= minRow && row <= maxRow && column >= minColumn && column <= maxColumn;
        }
    };

    // Fills the box (which must lie within the 7 x 23 matrix) for a direction
    // in degrees; rearrange is set when the band is narrower than the matrix.
    void getRowColumnLines(const Box &box, qint64 angle, bool rearrange, bool split);

    // The highest line number.
    qint32 numlines() const { return _numlines; }
    // The line of a cell of the box; 0 outside it.
    qint32 line(qint32 row, qint32 column) const;
    // The line a key is lit with. Layout 12 moves the keys of its wide row
    // 1 one cell: (0, 21) takes the line of (1, 14), and a key of row 1 at
    // column 14 or higher the line of the cell to its right while that lies
    // within the matrix. A borrowed cell outside the box leaves the key on
    // its own line.
    qint32 lineOfKey(qint32 row, qint32 column, quint8 layout, qint64 matrixColumns) const;

    const Box &box() const { return _box; }

private:
    qint32 &cell(qint32 row, qint32 column) { return _keymap[size_t(row)][size_t(column)]; }
    template<typename F>
    void forEachCell(F f);

    std::array<std::array<qint32, QvPrismelMatrixSize::maxColumns>, QvPrismelMatrixSize::maxRows> _keymap{};
    qint32 _numlines = 0;
    Box _box;
};

} // namespace qv

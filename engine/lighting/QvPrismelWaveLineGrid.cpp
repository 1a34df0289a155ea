#include "engine/lighting/QvPrismelWaveLineGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qv {

namespace {
// The layout whose row 1 is shifted against the matrix.
constexpr quint8 shiftedRowLayout = 12;

// Rounds half away from zero into a whole line number within the limit.
qint64 boundedRound(double value)
{
    const double limit = double(QvPrismelWaveLineGrid::lineLimit);
    return qint64(std::clamp(std::round(value), -limit, limit));
}
} // namespace

template<typename F>
void QvPrismelWaveLineGrid::forEachCell(F f)
{
    for (qint32 row = _box.minRow; row <= _box.maxRow; ++row) {
        for (qint32 column = _box.minColumn; column <= _box.maxColumn; ++column)
            f(row, column, cell(row, column));
    }
}

void QvPrismelWaveLineGrid::getRowColumnLines(const Box &box, qint64 angle, bool rearrange, bool split)
{
    _box = box;
    _numlines = 0;
    const qint64 a = angle % 180;
    const bool steep = a >= 21 && a <= 159;
    const double t = std::tan(double(a) * std::numbers::pi / 180.0);
    const bool wrap = box.minColumn < box.maxColumn && !rearrange && !split;
    const qint64 span = qint64(box.maxColumn) - box.minColumn;

    forEachCell([&](qint32 row, qint32 column, qint32 &line) {
        double x = column;
        double y = row;
        if (row == 0 && column == 20) {
            // The logo cell sits below the keys.
            x = 11;
            y = 6;
        }
        qint64 l = 0;
        if (!steep) {
            l = boundedRound(y - (x - box.minColumn) * t) - box.minRow;
        } else {
            qint64 m = qint64(std::round(x - (y - box.minRow) / t));
            if (wrap) {
                if (m < box.minColumn)
                    m = box.maxColumn + (m - box.minColumn) % span;
                else if (m > box.maxColumn)
                    m = box.minColumn + (m - box.maxColumn) % span;
            }
            l = m - box.minColumn;
        }
        line = qint32(l);
        _numlines = std::max(_numlines, line);
    });

    // The smallest line number becomes 0.
    if (!steep || rearrange || split) {
        const qint32 first = cell(box.minRow, box.minColumn);
        const qint32 second = steep ? cell(box.maxRow, box.minColumn) : cell(box.minRow, box.maxColumn);
        if (first != second) {
            const qint32 shift = std::abs(std::min(first, second));
            bool any = false;
            forEachCell([&](qint32, qint32, qint32 &line) {
                line += shift;
                _numlines = any ? std::max(_numlines, line) : line;
                any = true;
            });
        }
    }

    // Mirror image about the middle line.
    if (split && _numlines > 0) {
        const qint32 half = (_numlines + 1) / 2;
        bool any = false;
        forEachCell([&](qint32, qint32, qint32 &line) {
            if (line >= half)
                line = 2 * half - 1 - line;
            _numlines = any ? std::max(_numlines, line) : line;
            any = true;
        });
    }

    const bool reversed = split ? (angle >= 21 && angle <= 199) : (angle <= 20 || angle >= 200);
    if (reversed)
        forEachCell([&](qint32, qint32, qint32 &line) { line = _numlines - line; });
}

qint32 QvPrismelWaveLineGrid::line(qint32 row, qint32 column) const
{
    if (!_box.contains(row, column))
        return 0;
    return _keymap[size_t(row)][size_t(column)];
}

qint32 QvPrismelWaveLineGrid::lineOfKey(qint32 row, qint32 column, quint8 layout, qint64 matrixColumns) const
{
    auto borrowed = [&](qint32 fromRow, qint32 fromColumn) {
        return _box.contains(fromRow, fromColumn) ? line(fromRow, fromColumn) : line(row, column);
    };
    if (layout == shiftedRowLayout) {
        if (row == 0 && column == 21)
            return borrowed(1, 14);
        if (row == 1 && column >= 14 && column + 1 < matrixColumns)
            return borrowed(1, column + 1);
    }
    return line(row, column);
}

} // namespace qv

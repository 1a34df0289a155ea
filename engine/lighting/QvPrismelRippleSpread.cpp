#include "engine/lighting/QvPrismelRippleSpread.h"

#include <algorithm>
#include <map>

namespace qv {

namespace {
using Entry = QvPrismelRippleLayout::Entry;
// Where one direction of the spread stands: key code -> its entry.
using Front = std::map<qint64, Entry>;

constexpr qint64 keyZero = 0;
constexpr qint64 keyOne = 1;
constexpr qint64 keyHundred = 100;

QvPrismelFrameEntry entryAt(qint64 row, qint64 column, QvPrismelRgb colour)
{
    return {qint32(row), qint32(column), double(colour.red), double(colour.green), double(colour.blue)};
}

// One step of one pass: lights keys in one frame in one colour.
class Step
{
public:
    Step(const QvPrismelRippleSpread::Ripple &ripple, QvPrismelFrame &frame, QvPrismelRgb colour)
        : _ripple(ripple)
        , _frame(frame)
        , _colour(colour)
    {
    }

    // Keys reached moving left, right or down: the logo's place in the
    // spread is written at its own position in the matrix.
    void lightSideways(qint64 key)
    {
        if (!_ripple.baseSet.contains(key))
            return;
        if (key == _ripple.logo.displayPosition().keyNumber()) {
            const QvPrismelKeyPosition logo = _ripple.logo.firmwarePosition();
            _frame.insert(logo.keyNumber(), entryAt(logo.row, logo.column, _colour));
            return;
        }
        lightUpwards(key);
    }

    void lightUpwards(qint64 key)
    {
        if (!_ripple.baseSet.contains(key) || key / 100 >= _ripple.matrixRows)
            return;
        _frame.insert(key, entryAt(key / 100, key % 100, _colour));
    }

    // Key 0 cannot be named as a neighbour; the fronts that stand on it
    // light it themselves.
    void lightKeyZero()
    {
        if (_ripple.baseSet.contains(keyZero))
            _frame.insert(keyZero, entryAt(0, 0, _colour));
    }

    void join(Front &front, qint64 key) const
    {
        if (const Entry *entry = _ripple.layout.find(key))
            front.insert_or_assign(key, *entry);
    }

    bool topRowIsZero() const { return _ripple.box.minRow == 0; }

    // Moves along a horizontal neighbour (left or right), kept within the
    // columns of the box.
    Front moveSideways(const Front &front, bool towardsLeft)
    {
        const QvPrismelRippleSpread::Box &box = _ripple.box;
        Front moved;
        for (const auto &[key, entry] : front) {
            const qint64 next = towardsLeft ? entry.left : entry.right;
            const bool inBox = towardsLeft ? next % 100 >= box.minColumn : next % 100 <= box.maxColumn;
            if (next != 0 && inBox) {
                lightSideways(next);
                join(moved, next);
            }
            if (towardsLeft && topRowIsZero()) {
                if (key == keyOne)
                    join(moved, keyZero);
                if (key == keyZero)
                    lightKeyZero();
            }
        }
        return moved;
    }

    // Moves onto the run of keys above or below, kept within the box.
    Front moveVertically(const Front &front, bool upwards)
    {
        const QvPrismelRippleSpread::Box &box = _ripple.box;
        Front moved;
        for (const auto &[key, entry] : front) {
            const qint64 first = upwards ? entry.top1 : entry.below1;
            const qint64 second = upwards ? entry.top2 : entry.below2;
            const qint64 last = second != 0 ? second : first;
            const bool inBox = upwards ? first / 100 >= box.minRow : first / 100 <= box.maxRow;
            if (first != 0 && inBox && first <= last) {
                for (qint64 k = first; k <= last; ++k) {
                    if (k % 100 < box.minColumn || k % 100 > box.maxColumn)
                        continue;
                    if (upwards)
                        lightUpwards(k);
                    else
                        lightSideways(k);
                    join(moved, k);
                }
            }
            if (upwards && topRowIsZero()) {
                if (key == keyHundred)
                    join(moved, keyZero);
                if (key == keyZero)
                    lightKeyZero();
            }
        }
        return moved;
    }

private:
    const QvPrismelRippleSpread::Ripple &_ripple;
    QvPrismelFrame &_frame;
    QvPrismelRgb _colour;
};
} // namespace

std::optional<qint64> QvPrismelRippleSpread::spread(const Ripple &ripple, std::deque<QvPrismelFrame> &frames)
{
    auto colourAt = [&](qint64 index) -> QvPrismelRgb {
        if (ripple.colours.empty())
            return {};
        return ripple.colours[size_t(std::min(index, qint64(ripple.colours.size()) - 1))];
    };
    auto frameAt = [&](qint64 index) -> QvPrismelFrame & {
        while (qint64(frames.size()) <= index)
            frames.emplace_back();
        return frames[size_t(index)];
    };

    // Frame 0: the start key alone.
    {
        const QvPrismelRgb colour = colourAt(0);
        QvPrismelFrame &frame = frameAt(0);
        if (ripple.startKey == ripple.logo.displayPosition().keyNumber()) {
            const QvPrismelKeyPosition logo = ripple.logo.firmwarePosition();
            frame.insert(logo.keyNumber(), entryAt(logo.row, logo.column, colour));
        } else {
            frame.insert(ripple.startKey, entryAt(ripple.startKey / 100, ripple.startKey % 100, colour));
        }
    }

    Front start;
    if (const Entry *entry = ripple.layout.find(ripple.startKey))
        start.emplace(ripple.startKey, *entry);

    std::optional<qint64> lastStep;
    for (qint64 pass = 0; pass < ripple.width; ++pass) {
        Front left = start;
        Front right = start;
        Front top = start;
        Front below = start;
        for (qint64 i = pass + 1;; ++i) {
            Step step(ripple, frameAt(i), colourAt(i));
            for (const Front *vertical : {&top, &below}) {
                if (!vertical->empty()) {
                    left.insert(*vertical->begin());
                    right.insert(*vertical->rbegin());
                }
            }
            left = step.moveSideways(left, true);
            right = step.moveSideways(right, false);
            top = step.moveVertically(top, true);
            below = step.moveVertically(below, false);
            const bool ended = left.empty() && right.empty() && top.empty() && below.empty();
            if (ended || i - pass >= maximumSteps) {
                lastStep = i;
                break;
            }
        }
    }

    if (!frames.back().isEmpty())
        frames.emplace_back();
    return lastStep;
}

} // namespace qv

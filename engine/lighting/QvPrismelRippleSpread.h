#pragma once
// The spread of one ripple: from its start key, ring after ring over the
// adjacency of the keyboard, into the frames still to be shown. Frame 0
// lights the start key; pass p lights ring 1 in frame p + 1, ring 2 in frame
// p + 2 and so on, so frame i holds the rings max(1, i - width + 1) to i, all
// in colour i. Only keys of the layer (the base set) are lit, and only inside
// the layer's bounding box. Runs on the ripple effect's queue; stateless.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelFrame.h"
#include "engine/lighting/QvPrismelLogoLocation.h"
#include "engine/lighting/QvPrismelRippleLayout.h"

#include <deque>
#include <optional>
#include <set>
#include <span>

namespace qv {

class QvPrismelRippleSpread
{
public:
    struct Box
    {
        qint32 minRow = 0;
        qint32 maxRow = 0;
        qint32 minColumn = 0;
        qint32 maxColumn = 0;
    };

    struct Ripple
    {
        const QvPrismelRippleLayout &layout;
        const std::set<qint64> &baseSet; // key codes of the layer
        Box box;
        qint64 matrixRows = 0;
        QvPrismelLogoLocation logo;
        std::span<const QvPrismelRgb> colours; // none: black
        qint64 width = 0;
        qint64 startKey = 0;
    };

    // A pass that has not ended after this many steps is cut off there; the
    // tables end every pass far sooner.
    static constexpr qint64 maximumSteps = QvPrismelRippleLayout::maximumEntries;

    // Adds the ripple to the frames (frame 0 is the next one shown), then an
    // empty frame when the last one is not empty. Answers the last step of
    // the last pass, or nullopt when there was no pass (width below 1).
    static std::optional<qint64> spread(const Ripple &ripple, std::deque<QvPrismelFrame> &frames);
};

} // namespace qv

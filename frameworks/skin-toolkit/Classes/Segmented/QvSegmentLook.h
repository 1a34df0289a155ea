#pragma once
// What tells the skinned segmented cells apart: the state image of a
// segment, the box it goes in, whether it is stretched over the box, where
// the label goes, its face and alignment, and the label colour rule.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QColor>
#include <QFont>
#include <QPointF>

#include <optional>

struct QvSegmentLook
{
    // The image of segment s, selected or not; null for none (label only).
    using ImageRule = const QvSkinImage *(*)(int segment, bool selected);
    using ColorRule = QColor (*)(int segment, bool selected);
    using FontMaker = std::optional<QFont> (*)(float size);

    ImageRule image = nullptr;
    // The box's height; 0 keeps the frame's.
    double boxHeight = 0.0;
    bool stretchesImage = true;
    QPointF labelOffset;
    FontMaker font = nullptr;
    float fontSize = 10.0f;
    bool centred = false;
    ColorRule color = nullptr;
};

#pragma once
// What a control draws where one of its images is missing, so that a
// control without the image set is never blank. The class that loads an
// image names its role; each role has one flat drawing (the table in
// QvFlatFallback.cpp). Main thread.

#include <QRectF>

class QPainter;

enum class QvImageRole {
    Decoration,      // nothing is drawn in its place
    Panel,           // a bezel: flat dark panel with a grey outline
    PressedPanel,    // a pressed or selected bezel: the panel with a green outline
    DisabledOverlay, // a disabled shade: black at alpha 0.6
    Chevron,         // a pop-up arrow: a grey chevron pointing down
    RightChevron,    // a submenu arrow: a grey chevron pointing right
    Tick,            // a check mark: a drawn grey tick
};

class QvFlatFallback
{
public:
    static void draw(QPainter &painter, QvImageRole role, const QRectF &rect);
};

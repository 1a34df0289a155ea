#pragma once
// Frame changes the original initialisers make: a new height for a view,
// keeping its origin and width (whole pixels, rounded). Main thread.

#include <QWidget>

#include <cmath>

namespace QvFrameGeometry {

inline void setHeight(QWidget &view, double height)
{
    view.setGeometry(QRect(view.pos(), QSize(view.width(), int(std::lround(height)))));
}

} // namespace QvFrameGeometry

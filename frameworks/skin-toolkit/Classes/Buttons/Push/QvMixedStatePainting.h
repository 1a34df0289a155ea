#pragma once
// The panel the two mixed-state cells draw over their buttons: the thin
// rounded outline, the dark gradient while hovered, and the green outline
// and gradient while on. Main thread.

class QPainter;
class QRectF;

namespace QvMixedStatePainting {

void drawPanel(QPainter &painter, const QRectF &frame, bool hovered, bool on);

} // namespace QvMixedStatePainting

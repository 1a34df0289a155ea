#pragma once
// A keymap image read from its file at every drawing and scaled into its
// box; nothing is cached, so a file rewritten on disk shows its new content
// at the next drawing. A null path, a missing file or one that is not an
// image draws nothing. Main thread.

#include <QRectF>
#include <QString>

class QPainter;

namespace QvKeymapImage {

// Whether anything was drawn.
bool draw(QPainter &painter, const QString &path, const QRectF &box);

} // namespace QvKeymapImage

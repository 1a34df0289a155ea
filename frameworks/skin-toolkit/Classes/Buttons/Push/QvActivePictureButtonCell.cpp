#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvActivePictureButtonCell.h"

QvActivePictureButtonCell::QvActivePictureButtonCell()
{
    setHighlightsBy(0);
}

QvActivePictureButtonCell::Pictures QvActivePictureButtonCell::load(const char *normal, const char *highlight,
                                                                    QvImageRole normalRole, QvImageRole highlightRole)
{
    return {QvSkinImage::imageNamed(QString::fromLatin1(normal), normalRole),
            QvSkinImage::imageNamed(QString::fromLatin1(highlight), highlightRole)};
}

void QvActivePictureButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const Pictures &shown = pictures();
    (_isActive || isHighlighted() ? shown.highlight : shown.normal).drawInRect(painter, frame);
    // The title (and the cell's image) over the picture, no bezel.
    drawInteriorWithFrame(painter, drawingRectForBounds(frame), view);
}

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

#include <QPainter>

bool QvSkinnedSegmentedCell::coreUIDrawSegmentBackground(QPainter &, int, const QRectF &, QWidget *)
{
    return false;
}

QRectF QvSkinnedSegmentedCell::boxForSegmentFrame(const QRectF &frame) const
{
    // Only the newest systems' box is built: the frame 3 points lower.
    QRectF box = frame.translated(0, kBoxNudge);
    if (look().boxHeight > 0)
        box.setHeight(look().boxHeight);
    return box;
}

QRectF QvSkinnedSegmentedCell::labelRectForSegmentFrame(const QRectF &frame) const
{
    return titleRectForBounds(boxForSegmentFrame(frame)).translated(look().labelOffset);
}

QvTextAttributes QvSkinnedSegmentedCell::labelAttributes(int segment) const
{
    const QvSegmentLook &classLook = look();
    QvTextAttributes attributes = textAttributes();
    if (auto font = classLook.font(classLook.fontSize))
        attributes.font = *font;
    if (classLook.centred)
        attributes.alignment = Qt::AlignHCenter;
    attributes.foreground = classLook.color(segment, segment == indexOfSelectedItem());
    return attributes;
}

const QvSkinImage *QvSkinnedSegmentedCell::imageForSegment(int segment) const
{
    return look().image(segment, segment == indexOfSelectedItem());
}

void QvSkinnedSegmentedCell::drawSegment(QPainter &painter, int segment, const QRectF &frame, QWidget *)
{
    const QRectF box = boxForSegmentFrame(frame);
    if (const QvSkinImage *image = imageForSegment(segment)) {
        // An image drawn at its own size takes the box where it is missing.
        const bool ownSize = !look().stretchesImage && !image->isNull();
        image->drawInRect(painter, ownSize ? QRectF(box.topLeft(), QSizeF(image->image().size())) : box);
    }
    labelAttributes(segment).draw(painter, labelForSegment(segment), labelRectForSegmentFrame(frame));
}

const QvSkinImage &QvSkinnedSegmentedCell::sideImage(Side side) const
{
    switch (side) {
    case Side::LeftSelected:
        return _leftImageSelected;
    case Side::LeftUnSelected:
        return _leftImageUnSelected;
    case Side::RightSelected:
        return _rightImageSelected;
    case Side::RightUnSelected:
        break;
    }
    return _rightImageUnSelected;
}

void QvSkinnedSegmentedCell::setSideImage(Side side, const QvSkinImage &image)
{
    if (!image.isSet())
        return;
    const_cast<QvSkinImage &>(sideImage(side)) = image;
}

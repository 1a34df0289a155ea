#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellWithSelectionHover.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverPainting.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellWithSelectionHover)

namespace {

constexpr qreal kButtonCellWithSelectionHoverOutlineRadius = 3.0;
constexpr qreal kButtonCellWithSelectionHoverOutlineWidth = 1.0;

const QvSkinImage &connectedMark()
{
    static const QvSkinImage image =
        QvSkinImage::imageNamed(QStringLiteral("thumb_connected_notransparent"), QvImageRole::ConnectedMark);
    return image;
}

} // namespace

const QvPushButtonLook &QvButtonCellWithSelectionHover::look() const
{
    static const QvPushButtonLook classLook = QvPushButtonLooks::buttonBezel();
    return classLook;
}

void QvButtonCellWithSelectionHover::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (!drawUnlessCoveredByDarkPanel(painter, frame, view))
        return;
    const QvHoverControl::Reading control = readControl();
    _isSelected = control.state != QvOffState;
    QColor outline = QvSkinColors::clearColor();
    if (control.hovered)
        outline = _isSelected ? QvSkinColors::greenColor() : QvSkinColors::calibratedWhite(0.8f, 0.8f);
    else if (_isSelected || control.highlightKey)
        outline = QvSkinColors::greenColor();
    QvHoverPainting::strokePath(painter, QvHoverPainting::roundedPath(QvHoverPainting::halfPointInset(frame), kButtonCellWithSelectionHoverOutlineRadius),
                                outline, kButtonCellWithSelectionHoverOutlineWidth);
    if (control.connected) {
        connectedMark().drawInRect(painter, QRectF(frame.right() - kConnectedMarkSide, frame.bottom() - kConnectedMarkSide,
                                                   kConnectedMarkSide, kConnectedMarkSide));
    }
}

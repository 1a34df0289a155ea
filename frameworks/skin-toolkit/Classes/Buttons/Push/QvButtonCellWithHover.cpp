#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellWithHover.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverPainting.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellWithHover)

namespace {

constexpr qreal kButtonCellWithHoverOutlineRadius = 3.0;
constexpr qreal kButtonCellWithHoverOutlineWidth = 2.0;

} // namespace

const QvPushButtonLook &QvButtonCellWithHover::look() const
{
    static const QvPushButtonLook classLook = QvPushButtonLooks::buttonBezel();
    return classLook;
}

void QvButtonCellWithHover::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    if (!drawUnlessCoveredByDarkPanel(painter, frame, view))
        return;
    const QvHoverControl::Reading control = readControl();
    if (control.hovered || control.highlightKey) {
        QvHoverPainting::strokePath(painter,
                                    QvHoverPainting::roundedPath(QvHoverPainting::halfPointInset(frame), kButtonCellWithHoverOutlineRadius),
                                    QvSkinColors::whiteColor(), kButtonCellWithHoverOutlineWidth);
    }
}

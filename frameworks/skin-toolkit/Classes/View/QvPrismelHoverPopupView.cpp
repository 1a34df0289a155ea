#include "frameworks/skin-toolkit/Classes/View/QvPrismelHoverPopupView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <algorithm>

QV_SKIN_TOOLKIT_CLASS(QvPrismelHoverPopupView)

namespace {

// Shared by all balloons, loaded again with every new one. A missing middle
// shades the whole balloon, so it still reads without its files.
struct BalloonImages
{
    QvSkinImage top;
    QvSkinImage middle;
    QvSkinImage bottom;
};

BalloonImages &balloon()
{
    static BalloonImages images; // main thread only
    return images;
}

} // namespace

QvPrismelHoverPopupView::QvPrismelHoverPopupView(QWidget *parent)
    : QvView(parent)
{
    balloon().top = QvSkinImage::imageResource(QStringLiteral("tooltiptop.png"), QvImageRole::Decoration);
    balloon().middle = QvSkinImage::imageResource(QStringLiteral("tooltipmid.png"), QvImageRole::WindowShade);
    balloon().bottom = QvSkinImage::imageResource(QStringLiteral("tooltipbtm.png"), QvImageRole::Decoration);
}

QvPrismelHoverPopupView::~QvPrismelHoverPopupView() = default;

void QvPrismelHoverPopupView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    QvView::drawRect(painter, dirtyRect);
    const QRectF bounds = rect();
    const BalloonImages &images = balloon();
    // Caps keep their height (shared out when the view is lower than both).
    qreal top = images.top.isNull() ? 0.0 : images.top.image().height();
    qreal bottom = images.bottom.isNull() ? 0.0 : images.bottom.image().height();
    if (top + bottom > bounds.height() && top + bottom > 0) {
        const qreal scale = bounds.height() / (top + bottom);
        top *= scale;
        bottom *= scale;
    }
    images.top.drawInRect(painter, QRectF(bounds.left(), bounds.top(), bounds.width(), top));
    images.middle.drawInRect(painter, QRectF(bounds.left(), bounds.top() + top, bounds.width(),
                                             std::max(0.0, bounds.height() - top - bottom)));
    images.bottom.drawInRect(painter, QRectF(bounds.left(), bounds.bottom() - bottom, bounds.width(), bottom));
}

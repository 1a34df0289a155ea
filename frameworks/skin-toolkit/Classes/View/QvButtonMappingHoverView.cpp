#include "frameworks/skin-toolkit/Classes/View/QvButtonMappingHoverView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvButtonMappingHoverView)

namespace {

constexpr qreal kRingInset = 23.8;
constexpr qreal kButtonMappingHoverViewRingWidth = 1.3;

} // namespace

QvButtonMappingHoverView::QvButtonMappingHoverView(QWidget *parent)
    : QvView(parent)
    , _numberedImage(QvSkinImage::imageResource(imageNameForButton(1), QvImageRole::Decoration))
{
}

QvButtonMappingHoverView::~QvButtonMappingHoverView() = default;

QString QvButtonMappingHoverView::imageNameForButton(std::int32_t button)
{
    return QStringLiteral("QUORVIK11_GEN_NumBtn%1Disb.png").arg(button);
}

void QvButtonMappingHoverView::setEnabledForButton(bool enabled, std::int32_t button)
{
    _isEnabled = enabled;
    _numberedImage = QvSkinImage::imageResource(imageNameForButton(button), QvImageRole::Decoration);
    setNeedsDisplay();
}

void QvButtonMappingHoverView::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF bounds = rect();
    painter.setRenderHint(QPainter::Antialiasing);
    // Enabled, the marking is a clear oval: nothing shows.
    if (_isEnabled)
        return;
    _numberedImage.drawInRect(painter, bounds);
    painter.setPen(QPen(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f), kButtonMappingHoverViewRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset));
}

#include "frameworks/skin-toolkit/Classes/View/QvMaskView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButton.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvHexColor.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

#include <cmath>

QV_SKIN_TOOLKIT_CLASS(QvMaskView)

QvMaskView::QvMaskView(QWidget *parent)
    : QvView(parent)
{
    updateTrackingAreas();
}

QvMaskView::~QvMaskView() = default;

void QvMaskView::initWithCoder(const QVariantMap &values)
{
    QvView::initWithCoder(values);
    _mouseOverView = false;
    _highlightKey = false;
    _highlightWithDisabledKey = false;
}

void QvMaskView::setBackgroundImage(const QImage &image)
{
    _backgroundImage = image.copy();
    _scaledMask = QImage();
    setNeedsDisplay();
}

void QvMaskView::setHighlightKey(bool highlighted)
{
    _highlightKey = highlighted;
    setNeedsDisplay();
}

QString QvMaskView::colorHexAt(QPointF point) const
{
    if (_backgroundImage.isNull() || size().isEmpty())
        return {};
    if (_scaledMask.size() != size()) {
        // Nearest-neighbour, so painted hot-spot colours stay exact.
        _scaledMask = _backgroundImage.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    const QPoint pixel(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
    return hexColorOfPixel(_scaledMask, pixel);
}

void QvMaskView::drawRect(QPainter &, const QRectF &) {}

void QvMaskView::updateTrackingAreas()
{
    if (trackingOptions() != QvButton::kTrackingOptions)
        setTrackingOptions(QvButton::kTrackingOptions);
    else
        QvView::updateTrackingAreas();
}

void QvMaskView::mouseEntered(QPointF)
{
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseEnteredWithIdentifier")))
        delegate->mouseEnteredWithIdentifier();
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseEnteredWithSender"))) {
        _mouseOverView = true;
        delegate->mouseEnteredWithSender(this);
    }
}

void QvMaskView::mouseMoved(QPointF position)
{
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseMovedWithSender")))
        delegate->mouseMovedWithSender(this, colorHexAt(position));
}

void QvMaskView::mouseExited(QPointF position)
{
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseExitedWithIdentifier")))
        delegate->mouseExitedWithIdentifier();
    if (windowHitTestIsSelf(mapToGlobal(position).toPoint()))
        return;
    if (auto *delegate = _delegate.implementing(QStringLiteral("mouseExitedWithSender"))) {
        _mouseOverView = false;
        delegate->mouseExitedWithSender(this);
    }
}

void QvMaskView::mouseDown(QPointF position)
{
    _mouseDownHex = colorHexAt(position);
}

void QvMaskView::mouseUp(QPointF position)
{
    auto *delegate = _delegate.implementing(QStringLiteral("mouseLeftClickWithSender"));
    if (!delegate)
        return;
    const QString hex = colorHexAt(position);
    if (hex.isNull() || hex != _mouseDownHex)
        return;
    _mouseDownHex = QString();
    delegate->mouseLeftClickWithSender(this, hex);
}

void QvMaskView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(event->position());
    event->accept();
}

void QvMaskView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseUp(event->position());
    event->accept();
}

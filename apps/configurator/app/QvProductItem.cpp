#include "apps/configurator/app/QvProductItem.h"

#include "Common/QvCoreUtility.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorLayout.h"
#include "apps/configurator/app/QvTileAnimation.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTextOption>

using namespace QvProductSelectorKeys;

namespace {

QFont regularFont(double size)
{
    if (auto font = QvFont::getDefaultRegularFont(size))
        return *font;
    return QvFont::systemFontOfSize(size);
}

} // namespace

QvProductItem::QvProductItem(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(int(kItemWidth), int(kItemHeight));
}

void QvProductItem::setSublayerTransformIdentity()
{
    _sublayersFlipped = false;
    update();
}

void QvProductItem::setScale(double scale)
{
    _scale = scale;
    update();
}

void QvProductItem::setOpacity(double opacity)
{
    _opacity = opacity;
    update();
}

bool QvProductItem::pickedUp() const
{
    return _zPosition >= kPickedUpDepth;
}

void QvProductItem::setPickedUp(bool pickedUp)
{
    if (pickedUp == this->pickedUp())
        return;
    if (pickedUp) {
        _restingZ = _zPosition;
        _zPosition = int(kPickedUpDepth);
        _shadowOpacity = 0.8;
        _shadowOffset = QPointF(2, 2); // (2, -2) with y upwards
        _shadowRadius = 8;
        _opacity = 0.8;
        _scale *= kPickUpScale;
        raise();
    } else {
        _zPosition = _restingZ;
        _shadowOpacity = 0;
        _shadowOffset = QPointF();
        _shadowRadius = 0;
        _opacity = 1.0;
        _scale *= 1.0 / kPickUpScale;
    }
    update();
}

void QvProductItem::drawProductImage(const QString &path)
{
    _picturePath = path;
    _picture = !path.isEmpty() && QFileInfo(path).isFile() ? QImage(path) : QImage();
    update();
}

void QvProductItem::drawLabel(const QString &name, bool selected)
{
    if (!_label)
        _label = TextLayer {QRectF(0, kItemHeight + 4 - kNameBoxHeight, kItemWidth, kNameBoxHeight), kNameFontSize,
                            nameColor(), QString(), 1.0};
    const QFontMetricsF metrics(regularFont(kNameMeasureFontSize));
    const double measured =
        metrics.boundingRect(QRectF(0, 0, kItemWidth, kNameBoxHeight), Qt::AlignLeft | Qt::TextWordWrap, name).height();
    const auto version = QvCoreUtility::getOSVersion();
    const auto layout = QvProductSelectorLayout::nameLayout(measured, version.major, version.minor);
    _label->frame = layout.frame;
    _label->fontSize = layout.fontSize;
    _label->text = name;
    _isSelected = selected;
    _label->colour = selected ? selectedNameColor() : nameColor();
    update();
}

void QvProductItem::drawProgressLabel(const QString &text)
{
    if (!text.isNull()) {
        if (!_progressLabelLayer)
            _progressLabelLayer = TextLayer {
                QRectF(0, kItemHeight - (kItemHeight / 2 + 5) - kStatusBoxHeight, kItemWidth, kStatusBoxHeight),
                kStatusFontSize, statusColor(), QString(), 1.0};
        _progressLabelLayer->opacity = 1.0;
        _progressLabelLayer->text = text;
    } else if (_progressLabelLayer) {
        _progressLabelLayer->opacity = 0;
    }
    update();
}

void QvProductItem::destroy()
{
    QPointer<QvProductItem> self(this);
    QvTileAnimation::animate(this, "opacity", 0.0, kDestroyMs);
    QvTileAnimation::animate(this, "scale", kDestroyScale, kDestroyMs, [self] {
        if (self)
            self->deleteLater();
    });
}

QRectF QvProductItem::labelFrame(const TextLayer &layer) const
{
    QRectF frame = layer.frame;
    if (_sublayersFlipped)
        frame.moveTop(kItemHeight - frame.bottom());
    return frame;
}

void QvProductItem::paintText(QPainter &painter, const TextLayer &layer) const
{
    if (layer.text.isEmpty() || layer.opacity <= 0)
        return;
    const QRectF frame = labelFrame(layer);
    painter.save();
    painter.setOpacity(painter.opacity() * layer.opacity);
    painter.setFont(regularFont(layer.fontSize));
    painter.setPen(layer.colour);
    painter.drawText(frame, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, layer.text);
    painter.restore();
}

void QvProductItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    painter.translate(bounds.center());
    painter.scale(_scale, _scale);
    painter.translate(-bounds.center());
    painter.setOpacity(_opacity);
    if (_shadowOpacity > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(255 * _shadowOpacity * 0.5)));
        painter.drawRoundedRect(bounds.translated(_shadowOffset), kCornerRadius, kCornerRadius);
    }
    QPainterPath clip;
    clip.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    if (!_picture.isNull()) {
        painter.drawImage(bounds, _picture);
    } else {
        // Dark where the light status text goes; light under a dark name.
        const QRectF inner = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
        QvFlatFallback::draw(painter, QvImageRole::Thumbnail, inner);
        if (!_isSelected && _label) {
            const QRectF under(inner.left(), labelFrame(*_label).top() - 2, inner.width(),
                               inner.bottom() - labelFrame(*_label).top() + 2);
            QvFlatFallback::draw(painter, QvImageRole::InfoBox, under);
        }
    }
    if (_label)
        paintText(painter, *_label);
    if (_progressLabelLayer)
        paintText(painter, *_progressLabelLayer);
}

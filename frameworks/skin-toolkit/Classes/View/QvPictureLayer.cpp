#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"

#include <QImageReader>
#include <QPainter>
#include <QVariantAnimation>

QvPictureLayer::QvPictureLayer(QObject *parent) : QObject(parent) {}

QvPictureLayer::~QvPictureLayer()
{
    stopFade();
}

std::unique_ptr<QvPictureLayer> QvPictureLayer::fromFile(const QString &path, const QString &name)
{
    auto layer = std::make_unique<QvPictureLayer>();
    layer->setObjectName(name);
    layer->_attached = false;
    if (!path.isEmpty())
        layer->_contents = QImageReader(path).read();
    return layer;
}

void QvPictureLayer::toggleOpacity(int durationMs)
{
    if (_opacity == 0.0)
        setOpacity(1.0, durationMs);
    else if (_opacity == 1.0)
        setOpacity(0.0, durationMs);
}

void QvPictureLayer::setContents(const QImage &contents)
{
    _contents = contents;
    emit changed();
}

void QvPictureLayer::setOpacity(double opacity, int durationMs, std::function<void()> completion)
{
    stopFade();
    _opacity = opacity;
    if (durationMs <= 0 || qFuzzyCompare(_presented + 1.0, opacity + 1.0)) {
        _presented = opacity;
        emit changed();
        if (completion)
            completion();
        return;
    }
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(_presented);
    fade->setEndValue(opacity);
    fade->setDuration(durationMs);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _presented = value.toDouble();
        emit changed();
    });
    connect(fade, &QVariantAnimation::finished, this, [this, fade, completion = std::move(completion)] {
        _presented = fade->endValue().toDouble();
        _fade = nullptr;
        fade->deleteLater();
        emit changed();
        if (completion)
            completion();
    });
    _fade = fade;
    fade->start();
}

bool QvPictureLayer::isFading() const
{
    return _fade != nullptr;
}

void QvPictureLayer::setBackgroundColor(const QColor &color)
{
    _backgroundColor = color;
    emit changed();
}

void QvPictureLayer::setAttached(bool attached)
{
    if (_attached == attached)
        return;
    _attached = attached;
    emit changed();
}

void QvPictureLayer::paint(QPainter &painter, const QRectF &bounds) const
{
    if (!_attached || _presented <= 0.0 || (_contents.isNull() && !_backgroundColor.isValid()))
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * _presented);
    if (_backgroundColor.isValid())
        painter.fillRect(bounds, _backgroundColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!_contents.isNull())
        painter.drawImage(bounds, _contents);
    painter.restore();
}

void QvPictureLayer::stopFade()
{
    if (QVariantAnimation *fade = _fade.data()) {
        _fade = nullptr;
        fade->disconnect(this);
        fade->stop();
        fade->deleteLater();
    }
}

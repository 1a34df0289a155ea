#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QPainter>
#include <QPointer>

QV_SKIN_TOOLKIT_CLASS(QvBreathingButton)

QvBreathingButton::QvBreathingButton(QWidget *parent) : QvPlainButton(parent) {}

QvBreathingButton::~QvBreathingButton()
{
    _drivingThreadTimer.stop();
}

void QvBreathingButton::initializeBreathing(const QString &filePath)
{
    _breathingLayer = QvPictureLayer::fromFile(filePath, QLatin1String(kLayerName));
    connect(_breathingLayer.get(), &QvPictureLayer::changed, this, [this] { update(); });
}

void QvBreathingButton::startBreathing()
{
    stopBreathing();
    if (_breathingLayer) {
        _breathingLayer->setOpacity(0.0);
        _breathingLayer->setAttached(true);
    }
    _animateTimer.start(QvAnimationTiming::kFirstFire, QvAnimationTiming::kBreathingPeriod, [this] { animateTimer(); });
}

void QvBreathingButton::stopBreathing()
{
    _animateTimer.invalidate();
    _drivingThreadTimer.stop();
    if (_breathingLayer)
        _breathingLayer->setAttached(false);
}

void QvBreathingButton::animateTimer()
{
    qv::MainQueue::async([self = QPointer<QvBreathingButton>(this)] {
        if (self && self->_breathingLayer)
            self->_breathingLayer->toggleOpacity(QvAnimationTiming::kBreathingFadeMs);
    });
}

void QvBreathingButton::fadeInBreathing()
{
    if (_breathingLayer)
        _breathingLayer->setOpacity(1.0, QvAnimationTiming::kImplicitFadeMs);
}

void QvBreathingButton::fadeOutBreathing()
{
    if (_breathingLayer)
        _breathingLayer->setOpacity(0.0, QvAnimationTiming::kImplicitFadeMs);
}

void QvBreathingButton::startAnimateTimer()
{
    _animateTimer.invalidate();
    _drivingThreadTimer.run(QvAnimationTiming::kFirstFire, QvAnimationTiming::kBreathingPeriod, [this] { animateTimer(); },
                            {});
}

void QvBreathingButton::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    QvPlainButton::drawRect(painter, dirtyRect);
    if (_breathingLayer)
        _breathingLayer->paint(painter, QRectF(rect()));
}

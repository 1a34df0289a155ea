#include "frameworks/skin-toolkit/Classes/View/QvFlashingView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QPointer>

QV_SKIN_TOOLKIT_CLASS(QvFlashingView)

QvFlashingView::QvFlashingView(QWidget *parent)
    : QvPlainImageView(parent)
    , _animateTimer(QStringLiteral("com.quorvik.flashing"))
{
}

QvFlashingView::~QvFlashingView()
{
    _animateTimer.stop();
}

void QvFlashingView::initializeFlashing(const QString &filePath, float repeatTimeInterval)
{
    _repeatTimeInterval = repeatTimeInterval;
    _flashingLayer = QvPictureLayer::fromFile(filePath, QLatin1String(kLayerName));
    connect(_flashingLayer.get(), &QvPictureLayer::changed, this, [this] { update(); });
}

void QvFlashingView::startFlashing()
{
    if (_animateTimer.isValid())
        return;
    if (_flashingLayer) {
        _flashingLayer->setAttached(true);
        _flashingLayer->setOpacity(0.0);
    }
    const int fadeMs = QvAnimationTiming::millisecondsOf(_repeatTimeInterval);
    _animateTimer.start(QvAnimationTiming::kFirstFire, QvAnimationTiming::periodOf(_repeatTimeInterval),
                        [self = QPointer<QvFlashingView>(this), fadeMs] {
                            qv::MainQueue::async([self, fadeMs] {
                                if (self && self->_animateTimer.isValid() && self->_flashingLayer)
                                    self->_flashingLayer->toggleOpacity(fadeMs);
                            });
                        });
}

void QvFlashingView::stopFlashing()
{
    _animateTimer.stop();
    if (_flashingLayer)
        _flashingLayer->setAttached(false);
}

void QvFlashingView::fadeInBreathing()
{
    if (_flashingLayer)
        _flashingLayer->setOpacity(1.0, QvAnimationTiming::kImplicitFadeMs);
}

void QvFlashingView::fadeOutBreathing()
{
    if (_flashingLayer)
        _flashingLayer->setOpacity(0.0, QvAnimationTiming::kImplicitFadeMs);
}

void QvFlashingView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    QvPlainImageView::drawRect(painter, dirtyRect);
    if (_flashingLayer)
        _flashingLayer->paint(painter, QRectF(rect()));
}

#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvFrameFolder.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"
#include "platform/foundation/MainQueue.h"

#include <QImageReader>
#include <QPainter>
#include <QPointer>


QV_SKIN_TOOLKIT_CLASS(QvCircularProgressView)

namespace {

using QvAnimationTiming::kFirstFire;
constexpr double kArcDegreesPerStep = 30.0;

} // namespace

QvCircularProgressView::QvCircularProgressView(QWidget *parent) : QvView(parent) {}

QvCircularProgressView::~QvCircularProgressView()
{
    _isStop = true;
    _drivingThreadTimer.stop();
}

void QvCircularProgressView::initializeViewWithImagePath(const QString &folder, const QString &prefix,
                                                         float repeatTimeInterval)
{
    const std::optional<QStringList> paths = QvFrameFolder::framePaths(folder, prefix);
    if (!paths)
        return;
    _repeatTimeInterval = repeatTimeInterval;
    std::vector<QImage> frames;
    for (const QString &path : *paths) {
        QImageReader reader(path);
        QImage frame = reader.read();
        if (!frame.isNull())
            frames.push_back(std::move(frame));
    }
    _circularProgressViewLayer = std::make_unique<QvPictureLayer>();
    _circularProgressViewLayer->setObjectName(QLatin1String(kLayerName));
    connect(_circularProgressViewLayer.get(), &QvPictureLayer::changed, this, [this] { update(); });
    if (!paths->isEmpty())
        _imageArray = std::move(frames);
    hide();
}

void QvCircularProgressView::startAnimation()
{
    stopAnimation();
    _isStop = false;
    show();
    {
        std::lock_guard guard(_counterLock);
        _animateCounter = 0;
    }
    // Never initialised, there is no period: a timer would spin.
    _animateTimer.start(kFirstFire, period(), [this] { animateTimer(); });
}

void QvCircularProgressView::stopAnimation()
{
    _animateTimer.invalidate();
    _isStop = true;
    _drivingThreadTimer.stop();
    hide();
}

void QvCircularProgressView::animateTimer()
{
    QImage frame;
    {
        std::lock_guard guard(_counterLock);
        if (_animateCounter >= _imageArray.size()) {
            _animateCounter = 0;
            if (!_imageArray.empty())
                return; // the last frame stays one more period
        } else {
            frame = _imageArray[_animateCounter++];
        }
    }
    qv::MainQueue::async([self = QPointer<QvCircularProgressView>(this), frame] {
        if (!self)
            return;
        if (frame.isNull()) { // no frames: the arc moves on
            ++self->_fallbackStep;
            self->update();
        } else if (self->_circularProgressViewLayer) {
            self->_circularProgressViewLayer->setContents(frame);
        }
    });
}

void QvCircularProgressView::startAnimateTimer()
{
    _animateTimer.invalidate();
    {
        std::lock_guard guard(_counterLock);
        _animateCounter = 0;
    }
    _drivingThreadTimer.run(kFirstFire, period(), [this] { animateTimer(); }, [this] { return _isStop.load(); });
}

QString QvCircularProgressView::layerName() const
{
    return _circularProgressViewLayer ? _circularProgressViewLayer->objectName() : QString();
}

QImage QvCircularProgressView::currentPicture() const
{
    return _circularProgressViewLayer ? _circularProgressViewLayer->contents() : QImage();
}

void QvCircularProgressView::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF bounds = rect();
    if (_imageArray.empty()) {
        const double side = std::min(bounds.width(), bounds.height());
        const QRectF square(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.save();
        painter.translate(square.center());
        painter.rotate(kArcDegreesPerStep * (_fallbackStep % 12));
        painter.translate(-square.center());
        QvFlatFallback::draw(painter, QvImageRole::BusyArc, square);
        painter.restore();
        return;
    }
    if (_circularProgressViewLayer)
        _circularProgressViewLayer->paint(painter, bounds);
}

qv::Clock::Duration QvCircularProgressView::period() const
{
    return QvAnimationTiming::periodOf(_repeatTimeInterval);
}

#include "frameworks/skin-toolkit/Classes/View/QvTurnTableBase.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvFrameFolder.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvPictureLayer.h"
#include "platform/foundation/MainQueue.h"

#include <QCollator>
#include <QImageReader>
#include <QPainter>
#include <QPointer>

#include <algorithm>

QvTurnTableBase::QvTurnTableBase(QWidget *parent) : QvView(parent), _animateTimer(QStringLiteral("com.quorvik.turntable")) {}

QvTurnTableBase::~QvTurnTableBase()
{
    // Ends the worker now: nothing it posted can reach a destroyed view.
    _animateTimer.stop();
}

void QvTurnTableBase::stopActivityAnimation()
{
    _animateTimer.stop();
}

void QvTurnTableBase::sortArray(QList<QVariantMap> &array, const QString &key, bool ascending)
{
    if (array.size() < 2)
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(array.begin(), array.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        const int order = collator.compare(a.value(key).toString(), b.value(key).toString());
        return ascending ? order < 0 : order > 0;
    });
}

qint64 QvTurnTableBase::animateCounter() const
{
    std::lock_guard guard(_animateLock);
    return _animateCounter;
}

QString QvTurnTableBase::layerName() const
{
    return _turnTableLayer ? _turnTableLayer->objectName() : QString();
}

QImage QvTurnTableBase::currentPicture() const
{
    return _turnTableLayer ? _turnTableLayer->contents() : QImage();
}

double QvTurnTableBase::presentedOpacity() const
{
    return _turnTableLayer ? _turnTableLayer->presentedOpacity() : 1.0;
}

void QvTurnTableBase::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (_turnTableLayer)
        _turnTableLayer->paint(painter, QRectF(rect()));
    else
        painter.fillRect(dirtyRect, QvSkinColors::blackColor());
}

bool QvTurnTableBase::initializeFrames(const QString &folder, const QString &prefix, float repeatTimeInterval)
{
    if (folder.isEmpty() || prefix.isEmpty())
        return false;
    _animateTimer.stop();
    _repeatTimeInterval = repeatTimeInterval;
    const QStringList paths = QvFrameFolder::framePaths(folder, prefix).value_or(QStringList());
    _turnTableLayer = std::make_unique<QvPictureLayer>();
    _turnTableLayer->setObjectName(QLatin1String(kLayerName));
    _turnTableLayer->setBackgroundColor(QvSkinColors::blackColor());
    connect(_turnTableLayer.get(), &QvPictureLayer::changed, this, [this] { update(); });
    if (!paths.isEmpty())
        _imageArray = paths;
    _turnTableLayer->setOpacity(1.0);
    hide();
    return true;
}

void QvTurnTableBase::startTurn()
{
    // A turn that starts while the last one fades out shows at once.
    if (_turnTableLayer)
        _turnTableLayer->setOpacity(1.0);
    show();
    const int worker = _animateTimer.workersStarted() + 1;
    _animateTimer.start(QvAnimationTiming::kFirstFire, QvAnimationTiming::periodOf(_repeatTimeInterval),
                        [self = QPointer<QvTurnTableBase>(this), worker] {
                            qv::MainQueue::async([self, worker] {
                                if (self)
                                    self->runStep(worker);
                            });
                        });
}

void QvTurnTableBase::runStep(int worker)
{
    // A step posted before the turn ended, or by an earlier worker, is dropped.
    if (worker != _animateTimer.workersStarted() || !_animateTimer.isValid())
        return;
    std::lock_guard guard(_animateLock);
    step();
}

void QvTurnTableBase::showFrame(qint64 index)
{
    if (index < 0 || index >= _imageArray.size()) {
        endTurn();
        return;
    }
    QImageReader reader(_imageArray.at(index));
    if (_turnTableLayer)
        _turnTableLayer->setContents(reader.read());
}

void QvTurnTableBase::endTurn()
{
    _animateTimer.stop();
    if (!_turnTableLayer) {
        hide();
        return;
    }
    _turnTableLayer->setOpacity(0.0, QvAnimationTiming::kTurnTableEndFadeMs, [this] {
        hide();
        _turnTableLayer->setContents(QImage());
        _turnTableLayer->setOpacity(1.0);
    });
}

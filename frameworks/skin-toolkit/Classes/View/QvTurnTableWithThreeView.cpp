#include "frameworks/skin-toolkit/Classes/View/QvTurnTableWithThreeView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTurnTableWithThreeView)

QvTurnTableWithThreeView::QvTurnTableWithThreeView(QWidget *parent) : QvTurnTableBase(parent) {}

QvTurnTableWithThreeView::~QvTurnTableWithThreeView() = default;

void QvTurnTableWithThreeView::initializeViewWithImagePath(const QString &folder, qint64 centerIndex,
                                                           const QString &prefix, float repeatTimeInterval)
{
    if (!initializeFrames(folder, prefix, repeatTimeInterval))
        return;
    std::lock_guard guard(_animateLock);
    _centerIndex = centerIndex;
    _animationDirection = Center;
}

void QvTurnTableWithThreeView::animateToLeftView()
{
    if (isAnimating()) {
        std::lock_guard guard(_animateLock);
        _animationDirection = Left;
        if (_animateCounter < 0)
            _animateCounter = 0;
        return;
    }
    {
        std::lock_guard guard(_animateLock);
        if (_animationDirection == Right)
            _animateCounter = qint64(_imageArray.size()) - 1;
        else if (_animationDirection == Center)
            _animateCounter = _centerIndex;
        _animationDirection = Left;
    }
    startTurn();
}

void QvTurnTableWithThreeView::animateToCenterView()
{
    if (isAnimating()) {
        std::lock_guard guard(_animateLock);
        _animationDirection = Center;
        return;
    }
    {
        std::lock_guard guard(_animateLock);
        if (_animationDirection == Left)
            _animateCounter = 0;
        else if (_animationDirection == Right)
            _animateCounter = qint64(_imageArray.size()) - 1;
        _animationDirection = Center;
    }
    startTurn();
}

void QvTurnTableWithThreeView::animateToRightView()
{
    if (isAnimating()) {
        std::lock_guard guard(_animateLock);
        _animationDirection = Right;
        const qint64 last = qint64(_imageArray.size()) - 1;
        // Compared unsigned, so a negative counter is clamped too.
        if (quint64(_animateCounter) > quint64(last))
            _animateCounter = last;
        return;
    }
    {
        std::lock_guard guard(_animateLock);
        if (_animationDirection == Left)
            _animateCounter = 0;
        else if (_animationDirection == Center)
            _animateCounter = _centerIndex;
        _animationDirection = Right;
    }
    startTurn();
}

int QvTurnTableWithThreeView::animationDirection() const
{
    std::lock_guard guard(_animateLock);
    return _animationDirection;
}

void QvTurnTableWithThreeView::step()
{
    switch (_animationDirection) {
    case Right:
        if (_animateCounter < qint64(_imageArray.size()) - 1)
            showFrame(_animateCounter++);
        else
            endTurn();
        return;
    case Center:
        if (_animateCounter != _centerIndex) {
            const qint64 shown = _animateCounter;
            _animateCounter += _animateCounter < _centerIndex ? 1 : -1;
            showFrame(shown);
        } else {
            endTurn();
        }
        return;
    default:
        if (_animateCounter > 0)
            showFrame(_animateCounter--);
        else
            endTurn();
        return;
    }
}

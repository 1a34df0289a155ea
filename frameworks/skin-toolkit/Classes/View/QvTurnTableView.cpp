#include "frameworks/skin-toolkit/Classes/View/QvTurnTableView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTurnTableView)

QvTurnTableView::QvTurnTableView(QWidget *parent) : QvTurnTableBase(parent) {}

QvTurnTableView::~QvTurnTableView() = default;

void QvTurnTableView::initializeViewWithImagePath(const QString &folder, const QString &prefix,
                                                  float repeatTimeInterval)
{
    initializeFrames(folder, prefix, repeatTimeInterval);
}

void QvTurnTableView::animateForward()
{
    const bool turning = isAnimating();
    {
        std::lock_guard guard(_animateLock);
        _isAnimatingForward = true;
        if (!turning)
            _animateCounter = 0;
        else if (_animateCounter < 0)
            _animateCounter = 0;
    }
    if (!turning)
        startTurn();
}

void QvTurnTableView::animateBackward()
{
    const bool turning = isAnimating();
    {
        std::lock_guard guard(_animateLock);
        _isAnimatingForward = false;
        const qint64 last = qint64(_imageArray.size()) - 1;
        // Compared unsigned, so a negative counter is clamped too.
        if (!turning || quint64(_animateCounter) > quint64(last))
            _animateCounter = last;
    }
    if (!turning)
        startTurn();
}

bool QvTurnTableView::isAnimatingForward() const
{
    std::lock_guard guard(_animateLock);
    return _isAnimatingForward;
}

void QvTurnTableView::step()
{
    if (_isAnimatingForward) {
        if (_animateCounter >= _imageArray.size()) {
            endTurn();
            return;
        }
        showFrame(_animateCounter++);
        return;
    }
    if (_animateCounter <= 0) {
        endTurn();
        return;
    }
    showFrame(_animateCounter--);
}

#pragma once
// The toolkit's busy spinner: plays the numbered frames of a folder
// ("load_1.png", "load_2.png", ...) in a loop, one per period, with the last
// frame held for one more period. The frames are decoded once, when the view
// is initialised; a tick only swaps the picture. Without frames it draws a
// grey arc that moves on one step per tick, so a wait stays visible. The
// ticks run on the main thread (a clock-driven timer) unless a thread drives
// them with startAnimateTimer(). Main thread, except where noted.

#include "frameworks/skin-toolkit/Classes/Utility/QvCallingThreadTimer.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvMainThreadTimer.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QvPictureLayer;

class QvCircularProgressView : public QvView
{
    Q_OBJECT

public:
    // The layer's name, as callers and tests look for it.
    static constexpr const char *kLayerName = "QvCircularProgressIndicatorLayer";

    explicit QvCircularProgressView(QWidget *parent = nullptr);
    ~QvCircularProgressView() override;

    // Nothing happens when the folder or the prefix is empty. Otherwise the
    // frames are the folder's files that begin with the prefix, in name
    // order, decoded now (a file that is no image is skipped); the view is
    // hidden until it animates.
    void initializeViewWithImagePath(const QString &folder, const QString &prefix, float repeatTimeInterval);
    // Stops, shows the view and ticks from frame 0: first 0.01 s from now,
    // then every period. Without a period (never initialised) the view only
    // shows itself.
    void startAnimation();
    // Stops the timer, marks the view stopped and hides it.
    void stopAnimation();
    // One tick: the next frame goes to the screen through the main queue;
    // past the last frame the counter goes back to 0 and nothing changes.
    // Any thread (the driving one).
    void animateTimer();
    // Drives the ticks on the calling thread (first 0.01 s from now, then
    // every period) in slices of 0.1 s until stopAnimation(); blocks until
    // then. Any thread but the main one.
    void startAnimateTimer();

    [[nodiscard]] bool isStop() const { return _isStop; }
    [[nodiscard]] bool isAnimating() const { return _animateTimer.isValid(); }
    [[nodiscard]] float repeatTimeInterval() const { return _repeatTimeInterval; }
    [[nodiscard]] int frameCount() const { return static_cast<int>(_imageArray.size()); }
    [[nodiscard]] QString layerName() const;
    // The picture on screen; null while none is shown.
    [[nodiscard]] QImage currentPicture() const;
    // How far the no-frames arc has moved.
    [[nodiscard]] int fallbackStep() const { return _fallbackStep; }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    [[nodiscard]] qv::Clock::Duration period() const;

    std::unique_ptr<QvPictureLayer> _circularProgressViewLayer;
    QvMainThreadTimer _animateTimer;
    QvCallingThreadTimer _drivingThreadTimer;
    std::vector<QImage> _imageArray;
    float _repeatTimeInterval = 0.0f;
    std::mutex _counterLock; // the counter, also touched by a driving thread
    std::size_t _animateCounter = 0;
    std::atomic<bool> _isStop = false;
    int _fallbackStep = 0;
};

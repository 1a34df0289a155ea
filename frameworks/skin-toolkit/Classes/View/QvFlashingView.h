#pragma once
// An image view with an image laid over it that flashes: a fade as long as
// the period at every tick, from opacity 0 to 1 or 1 to 0. It ticks on a
// tracker worker of its own; every picture change goes to the main thread.
// Starting while it flashes changes nothing; a start after a stop runs on a
// new worker. Destroying it ends the worker and drops what it has posted.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvWorkerTimer.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainImageView.h"

#include <memory>

class QvPictureLayer;

class QvFlashingView : public QvPlainImageView
{
    Q_OBJECT

public:
    static constexpr const char *kLayerName = "FlashingLayer";

    explicit QvFlashingView(QWidget *parent = nullptr);
    ~QvFlashingView() override;

    // The image layer from the file (no picture when it cannot be read) and
    // the period, which is also each fade's length.
    void initializeFlashing(const QString &filePath, float repeatTimeInterval);
    void startFlashing();
    // The stop goes to the worker (its next tick ends it); the image comes off.
    void stopFlashing();
    void fadeInBreathing();
    void fadeOutBreathing();

    [[nodiscard]] bool isFlashing() const { return _animateTimer.isValid(); }
    [[nodiscard]] float repeatTimeInterval() const { return _repeatTimeInterval; }
    [[nodiscard]] QvPictureLayer *flashingLayer() const { return _flashingLayer.get(); }
    // Tests: tracker workers started so far, and a wait until the worker
    // has nothing due.
    [[nodiscard]] int workersStarted() const { return _animateTimer.workersStarted(); }
    void waitUntilIdle() { _animateTimer.waitUntilIdle(); }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    std::unique_ptr<QvPictureLayer> _flashingLayer;
    QvWorkerTimer _animateTimer;
    float _repeatTimeInterval = 0.0f;
};

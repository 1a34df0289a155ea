#pragma once
// A button with an image laid over it that breathes: every 0.5 s a 1.0-s
// fade starts that turns the image's opacity from 0 to 1 or from 1 to 0, so
// each tick reverses the fade the previous one began. The timer runs on the
// main thread (or on a thread that drives it with startAnimateTimer()).
// Main thread, except where noted.

#include "frameworks/skin-toolkit/Classes/Utility/QvCallingThreadTimer.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvMainThreadTimer.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <memory>

class QvPictureLayer;

class QvBreathingButton : public QvPlainButton
{
    Q_OBJECT

public:
    static constexpr const char *kLayerName = "BreathingButtonLayer";

    explicit QvBreathingButton(QWidget *parent = nullptr);
    ~QvBreathingButton() override;

    // The image layer from the file (no picture when it cannot be read).
    void initializeBreathing(const QString &filePath);
    // Stops, lays the image over the button at opacity 0 and starts the
    // pulse timer (first tick 0.01 s from now).
    void startBreathing();
    // Stops the timer and takes the image off the button.
    void stopBreathing();
    // One tick: the next fade, on the main queue.
    void animateTimer();
    void fadeInBreathing();
    void fadeOutBreathing();
    // Drives the pulse from the calling thread until stopBreathing(); blocks.
    // Any thread but the main one.
    void startAnimateTimer();

    [[nodiscard]] bool isStop() const { return _isStop; }
    [[nodiscard]] bool isBreathing() const { return _animateTimer.isValid(); }
    [[nodiscard]] QvPictureLayer *breathingLayer() const { return _breathingLayer.get(); }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    std::unique_ptr<QvPictureLayer> _breathingLayer;
    QvMainThreadTimer _animateTimer;
    QvCallingThreadTimer _drivingThreadTimer;
    bool _isStop = false;
};

#pragma once
// A balloon below the status item: a small frameless pop-up with an arrow
// pointing up at its anchor point, hosting the balloon view (not owned: it
// goes back to no parent when the balloon closes). It fades out over 0.35 s
// without holding the main thread. Main thread.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPropertyAnimation;

namespace qv::updater {

class QvStatusBalloon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kArrowHeight = 8;
    static constexpr int kFadeMilliseconds = 350;

    // Centred below the point at the distance; the view is laid inside.
    QvStatusBalloon(QWidget *view, QPoint anchor, int distance);
    ~QvStatusBalloon() override;

    [[nodiscard]] static QColor borderColor();
    [[nodiscard]] QWidget *view() const { return _view; }
    [[nodiscard]] QPoint anchor() const { return _anchor; }
    [[nodiscard]] bool isFading() const { return _fade != nullptr; }
    // Fades out, then hides and calls done.
    void fadeOut(std::function<void()> done);
    // Gives the view back and hides.
    void orderOut();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void releaseView();

    QPointer<QWidget> _view;
    QPoint _anchor;
    QPropertyAnimation *_fade = nullptr; // owned by this widget
};

} // namespace qv::updater

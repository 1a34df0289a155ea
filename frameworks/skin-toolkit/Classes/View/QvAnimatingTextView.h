#pragma once
// A text that cycles through a list: each text stays one period, the last
// one period more, then the list starts again. The view draws its text
// layer only: DINPro-Medium at the given size, left-aligned, in grey
// (125, 125, 125). It ticks on a worker of its own; each text goes to the
// main thread. Destroying it ends the worker and drops what it has posted.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvWorkerTimer.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QvAnimatingTextView : public QvView
{
    Q_OBJECT

public:
    static constexpr const char *kLayerName = "QvAnimatingTextView";

    explicit QvAnimatingTextView(QWidget *parent = nullptr);
    ~QvAnimatingTextView() override;

    // Nothing happens for an empty list. Otherwise the texts, the period and
    // the font size are kept and the view is hidden until it animates.
    void initializeViewWithTextArray(const QStringList &textArray, float repeatTimeInterval, float fontSize);
    // Shows the view and starts cycling from the first text (nothing when it
    // cycles already).
    void startAnimation();
    // The stop goes to the worker (its next tick ends it); the view hides.
    void stopAnimation();

    [[nodiscard]] bool isAnimating() const { return _animateTimer.isValid(); }
    [[nodiscard]] const QStringList &textArray() const { return _textArray; }
    // The text on screen.
    [[nodiscard]] const QString &string() const { return _string; }
    [[nodiscard]] const QFont &font() const { return _font; }
    [[nodiscard]] bool hasTextLayer() const { return _hasTextLayer; }
    // Tests: workers started so far, and a wait until the worker has
    // nothing due.
    [[nodiscard]] int workersStarted() const { return _animateTimer.workersStarted(); }
    void waitUntilIdle() { _animateTimer.waitUntilIdle(); }

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QvWorkerTimer _animateTimer;
    QStringList _textArray;
    float _repeatTimeInterval = 0.0f;
    bool _hasTextLayer = false;
    QString _string;
    QFont _font;
};

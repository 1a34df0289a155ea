#pragma once
// The large progress bar: the bar outlined 0.5 wide in (50, 50, 50) and
// filled with the "bigProgressbarFillImage" pattern 2 points inside it; no
// focus ring, bezeled, 41 points high from initWithFrame and initWithCoder.
// setDoubleValue may be called from any thread; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

class QvBigProgressIndicator : public QvSkinnedProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 41.0;

    explicit QvBigProgressIndicator(QWidget *parent = nullptr);
    ~QvBigProgressIndicator() override;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    void setUp() override;
};

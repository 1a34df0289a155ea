#pragma once
// The large progress bar: the bar outlined 0.5 wide in (50, 50, 50) and
// filled with the "bigProgressbarFillImage" pattern 2 points inside it; no
// focus ring, bezeled, 41 points high from initWithFrame and initWithCoder.
// setDoubleValue may be called from any thread; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

class QvBigProgressIndicator : public QvPlainProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 41.0;

    explicit QvBigProgressIndicator(QWidget *parent = nullptr);
    ~QvBigProgressIndicator() override;

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    void setDoubleValue(double value) override;

    void drawThemeProgressArea(QPainter &, bool) override {}
    void drawBar(QPainter &, bool) override {}
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    void setUp();
};

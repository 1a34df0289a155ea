#pragma once
// The installation bar: a white rounded outline along the bottom 20 points,
// filled green, and "Installing N%" above it in white DINPro-Regular 12.
// 80 points high from init (the constructor), initWithFrame and
// initWithCoder. setDoubleValue may be called from any thread, as on its
// siblings; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

class QvProgressIndicatorWithLabel : public QvPlainProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 80.0;

    explicit QvProgressIndicatorWithLabel(QWidget *parent = nullptr);
    ~QvProgressIndicatorWithLabel() override;

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    void setDoubleValue(double value) override;

    // "Installing N%", N the truncated percentage of the maximum (0 while
    // the maximum is 0).
    [[nodiscard]] QString labelText() const;

    void drawThemeProgressArea(QPainter &, bool) override {}
    void drawBar(QPainter &, bool) override {}
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};

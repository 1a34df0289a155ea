#pragma once
// The installation bar: a white rounded outline along the bottom 20 points,
// filled green, and "Installing N%" above it in white DINPro-Regular 12.
// 80 points high from init (the constructor), initWithFrame and
// initWithCoder. setDoubleValue may be called from any thread, as on its
// siblings; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

class QvProgressIndicatorWithLabel : public QvSkinnedProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 80.0;

    explicit QvProgressIndicatorWithLabel(QWidget *parent = nullptr);
    ~QvProgressIndicatorWithLabel() override;

    // "Installing N%", N the truncated percentage of the maximum (0 while
    // the maximum is 0).
    [[nodiscard]] QString labelText() const;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    // Threaded animation is left as it is.
    void setUp() override {}
};

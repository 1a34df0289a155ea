#pragma once
// The toolkit's determinate progress bar: "update_lodgbar" (or the image set
// with setLodgeBarImage) behind a fill of the "ProgressBarFillImage" pattern
// in a rounded clip (or of the image set with setFillBarImage in a plain
// one). 14 points high from initWithFrame and initWithCoder. setDoubleValue
// may be called from any thread; everything else runs on the main thread.

#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

class QvProgressIndicator : public QvSkinnedProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 14.0;

    explicit QvProgressIndicator(QWidget *parent = nullptr);
    ~QvProgressIndicator() override;

    using QvSkinnedProgressIndicator::setFillBarImage;
    using QvSkinnedProgressIndicator::setLodgeBarImage;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};

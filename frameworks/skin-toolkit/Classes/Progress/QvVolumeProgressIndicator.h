#pragma once
// The microphone level bar: "update_lodgbar" (or its own image) behind a
// fill of the "mic_volume_img" pattern (or its own image) in a plain clip,
// 7 points longer than the proportional width while the value is above 0.
// 9.5 points high from initWithFrame and initWithCoder (10 in whole pixels).
// setDoubleValue may be called from any thread; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/Progress/QvSkinnedProgressIndicator.h"

class QvVolumeProgressIndicator : public QvSkinnedProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 9.5;
    static constexpr double kLevelExtra = 7.0;

    explicit QvVolumeProgressIndicator(QWidget *parent = nullptr);
    ~QvVolumeProgressIndicator() override;

    using QvSkinnedProgressIndicator::setFillBarImage;
    using QvSkinnedProgressIndicator::setLodgeBarImage;

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;
};

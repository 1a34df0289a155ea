#pragma once
// The microphone level bar: "update_lodgbar" (or its own image) behind a
// fill of the "mic_volume_img" pattern (or its own image) in a plain clip,
// 7 points longer than the proportional width while the value is above 0.
// 9.5 points high from initWithFrame and initWithCoder (10 in whole pixels).
// setDoubleValue may be called from any thread; the rest on the main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

class QvVolumeProgressIndicator : public QvPlainProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 9.5;
    static constexpr double kLevelExtra = 7.0;

    explicit QvVolumeProgressIndicator(QWidget *parent = nullptr);
    ~QvVolumeProgressIndicator() override;

    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    // An image that is not set returns to the class's own.
    void setLodgeBarImage(const QvSkinImage &image);
    void setFillBarImage(const QvSkinImage &image);
    [[nodiscard]] const QvSkinImage &lodgeBarImage() const { return _lodgeBarImage; }
    [[nodiscard]] const QvSkinImage &fillBarImage() const { return _fillBarImage; }

    void setDoubleValue(double value) override;

    void drawThemeProgressArea(QPainter &, bool) override {}
    void drawBar(QPainter &, bool) override {}
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QvSkinImage _lodgeBarImage;
    QvSkinImage _fillBarImage;
};

#pragma once
// The toolkit's determinate progress bar: "update_lodgbar" (or the image set
// with setLodgeBarImage) behind a fill of the "ProgressBarFillImage" pattern
// in a rounded clip (or of the image set with setFillBarImage in a plain
// one). 14 points high from initWithFrame and initWithCoder. setDoubleValue
// may be called from any thread; everything else runs on the main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

class QvProgressIndicator : public QvPlainProgressIndicator
{
    Q_OBJECT

public:
    static constexpr double kHeight = 14.0;

    explicit QvProgressIndicator(QWidget *parent = nullptr);
    ~QvProgressIndicator() override;

    // Keeps the frame's origin and width; the height is kHeight.
    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    // An image that is not set (QvSkinImage()) returns to the class's own.
    void setLodgeBarImage(const QvSkinImage &image);
    void setFillBarImage(const QvSkinImage &image);
    [[nodiscard]] const QvSkinImage &lodgeBarImage() const { return _lodgeBarImage; }
    [[nodiscard]] const QvSkinImage &fillBarImage() const { return _fillBarImage; }

    // Hands the value to the main queue; it shows once that has run.
    void setDoubleValue(double value) override;

    void drawThemeProgressArea(QPainter &, bool) override {}
    void drawBar(QPainter &, bool) override {}
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QvSkinImage _lodgeBarImage;
    QvSkinImage _fillBarImage;
};

#pragma once
// What the toolkit's progress bars share: the height their initialisers set
// (origin and width kept), threaded animation off, no platform bar, and a
// setDoubleValue that may be called from any thread (the value is handed to
// the main queue and shows once that has run). The two image bars also keep
// a lodge and a fill image of their own here. Main thread, but for
// setDoubleValue.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainProgressIndicator.h"

class QBrush;

class QvSkinnedProgressIndicator : public QvPlainProgressIndicator
{
    Q_OBJECT

public:
    QvSkinnedProgressIndicator(double height, QWidget *parent);
    ~QvSkinnedProgressIndicator() override;

    // Keep the frame's origin and width; the height is the class's.
    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    // Hands the value to the main queue. Any thread.
    void setDoubleValue(double value) override;

    void drawThemeProgressArea(QPainter &, bool) override {}
    void drawBar(QPainter &, bool) override {}

    [[nodiscard]] const QvSkinImage &lodgeBarImage() const { return _lodgeBarImage; }
    [[nodiscard]] const QvSkinImage &fillBarImage() const { return _fillBarImage; }

protected:
    // The two image bars: the lodge image (their own, else the class's) over
    // the drawn rectangle; the fill from the bar (bounds inset by 1), with
    // their own fill image in a plain clip, else with the class's fill in the
    // bar inset again, clipped round (radius a fraction of its height) or
    // plain (fraction 0); the fill longer by an extra while the value is above 0.
    struct ImageBarLook
    {
        const QvSkinImage *lodgeBar = nullptr;
        const QBrush *fill = nullptr;
        QPointF defaultFillInset;
        double defaultRadiusFraction = 0.0;
        double extraAboveZero = 0.0;
    };
    void drawImageBar(QPainter &painter, const QRectF &dirtyRect, const ImageBarLook &look) const;

    // What every initialiser sets up after the base's.
    virtual void setUp();
    [[nodiscard]] double frameHeight() const { return _height; }
    // An image that is not set (QvSkinImage()) returns to the class's own.
    void setLodgeBarImage(const QvSkinImage &image);
    void setFillBarImage(const QvSkinImage &image);

private:
    double _height;
    QvSkinImage _lodgeBarImage;
    QvSkinImage _fillBarImage;
};

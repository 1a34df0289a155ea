#pragma once
// The platform's progress indicator: value, minimum and maximum, the
// indeterminate flag, threaded animation, control size, focus ring and bezel,
// and the two hooks that draw its own bar (drawThemeProgressArea, drawBar),
// which the skinned indicators override to draw nothing. The value is set
// on the main thread; the skinned indicators hand values from other threads
// over with setDoubleValueOnMainQueue. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvControlSize.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvPlainProgressIndicator : public QvView
{
    Q_OBJECT

public:
    explicit QvPlainProgressIndicator(QWidget *parent = nullptr);
    ~QvPlainProgressIndicator() override;

    [[nodiscard]] double doubleValue() const { return _doubleValue; }
    virtual void setDoubleValue(double value);
    [[nodiscard]] double minValue() const { return _minValue; }
    void setMinValue(double value);
    [[nodiscard]] double maxValue() const { return _maxValue; }
    void setMaxValue(double value);
    [[nodiscard]] bool isIndeterminate() const { return _indeterminate; }
    void setIndeterminate(bool indeterminate);
    [[nodiscard]] bool usesThreadedAnimation() const { return _usesThreadedAnimation; }
    void setUsesThreadedAnimation(bool uses) { _usesThreadedAnimation = uses; }
    [[nodiscard]] QvControlSize controlSize() const { return _controlSize; }
    void setControlSize(QvControlSize size) { _controlSize = size; }
    [[nodiscard]] QvFocusRingType focusRingType() const { return _focusRingType; }
    void setFocusRingType(QvFocusRingType type) { _focusRingType = type; }
    [[nodiscard]] bool isBezeled() const { return _bezeled; }
    void setBezeled(bool bezeled) { _bezeled = bezeled; }

    // The platform's own drawing: the track, then the bar over it.
    virtual void drawThemeProgressArea(QPainter &painter, bool highlight);
    virtual void drawBar(QPainter &painter, bool highlight);
    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

    // floor(value / maximum x width): the width of a fill over a bar of that
    // width; 0 where the maximum is 0 or the quotient is not a number.
    [[nodiscard]] static double fillWidth(double value, double maximum, double width);

protected:
    // Sets the value on the main thread once its current work is done; a
    // hand-off to an indicator destroyed meanwhile does nothing. Any thread.
    void setDoubleValueOnMainQueue(double value);
    // Keeps the origin and width, sets the height.
    void setFrameHeight(double height);

private:
    double _doubleValue = 0.0;
    double _minValue = 0.0;
    double _maxValue = 100.0;
    bool _indeterminate = true;
    bool _usesThreadedAnimation = true;
    QvControlSize _controlSize = QvControlSize::Regular;
    QvFocusRingType _focusRingType = QvFocusRingType::Default;
    bool _bezeled = true;
};

#pragma once
// What the four sensitivity-stage slider cells share: the model (stage
// knobs in an X row and a Y row, the two single-sensitivity knobs, the mode
// and split flags, the active stage), the hit testing and tracking of the
// knobs, and their drawing with labels. The four cells differ only in their
// QvStageSliderTraits. The drawing is a thin layer over the model: the
// model, hit tests and tracking run without painting. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderKnob.h"

#include <cstdint>
#include <memory>
#include <vector>

class QvStageSlider;

// Where the members of the family differ.
struct QvStageSliderTraits
{
    enum class LiveCalls { None, ValueChange, ValueTracked };
    qreal yHitMargin = 7;    // the single Y knob answers below T1 + this
    bool numberLabelMode = false; // values only while dragging, stage labels only at rest
    LiveCalls liveCalls = LiveCalls::None;
    bool lightValueFont = false; // DINPro-Light, else DINPro-Regular
    qreal vx = 9;    // x offset of a value label
    qreal vy = 37;   // upward offset of the X value label when not split
    qreal s10k = 5;  // leftward shift of a value label from 10000 on
    qreal s1k = 1;   // rightward shift of the X value label below 1000
    qreal sy = 6;    // leftward shift of a Y stage value from its name
};

class QvStageSliderCell : public QvPlainSliderCell
{
public:
    // How far the stage knob rectangles reach above the platform's knob,
    // matching the 100 points a slider of the family grows by.
    static constexpr qreal kKnobReach = 100.0;
    // Where a Y-row click is probed in the X row's band.
    static constexpr qreal kYProbeShift = 85.0;

    explicit QvStageSliderCell(const QvStageSliderTraits &traits);
    ~QvStageSliderCell() override;

    // The platform's decoding, the value at the minimum, tick values only,
    // the images, one stage of 800 in each row, single knobs of 1000, both
    // modes off and the text attributes.
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] const QvStageSliderTraits &traits() const { return _traits; }

    // The model.
    void addSliderKnobWithValue(double value);
    void removeLastSliderKnob();
    void setSliderStageXValueAtIndex(std::uint64_t index, double value);
    void setSliderStageYValueAtIndex(std::uint64_t index, double value);
    [[nodiscard]] double getSliderStageXValueAtIndex(std::uint64_t index) const;
    [[nodiscard]] double getSliderStageYValueAtIndex(std::uint64_t index) const;
    [[nodiscard]] std::uint64_t numberOfStages() const { return _sliderListX.size(); }
    void setXSensitivity(double value);
    void setYSensitivity(double value);
    void setSensitivity(double value);
    [[nodiscard]] double getXSensitivity() const { return _xSensitivityKnob.knobValue(); }
    [[nodiscard]] double getYSensitivity() const { return _ySensitivityKnob.knobValue(); }
    [[nodiscard]] double getSensitivity() const { return _xSensitivityKnob.knobValue(); }
    void setShowYSensitivity(bool show);
    [[nodiscard]] bool getShowYSensitivity() const { return _showYSensitivity; }
    [[nodiscard]] bool showXandYStages() const { return _showXandYStages; }
    void setShowXandYStages(bool show) { _showXandYStages = show; }
    [[nodiscard]] std::uint64_t activeDPIStage() const { return _activeDPIStageIndex; }
    void setActiveDPIStage(std::uint64_t stage) { _activeDPIStageIndex = stage; }
    void logSliderXandYValues() const {}

    // Read access for callers and tests.
    [[nodiscard]] const QvSliderKnob *stageKnobX(std::uint64_t index) const;
    [[nodiscard]] const QvSliderKnob *stageKnobY(std::uint64_t index) const;
    [[nodiscard]] const QvSliderKnob &xSensitivityKnob() const { return _xSensitivityKnob; }
    [[nodiscard]] const QvSliderKnob &ySensitivityKnob() const { return _ySensitivityKnob; }
    [[nodiscard]] std::int64_t indexOfTrackedSliderKnobX() const { return _indexOfTrackedSliderKnobX; }
    [[nodiscard]] std::int64_t indexOfTrackedSliderKnobY() const { return _indexOfTrackedSliderKnobY; }
    [[nodiscard]] double sliderOriginalValue() const { return _sliderOriginalValue; }
    [[nodiscard]] bool hasNumberLabels() const { return _hasNumberLabels; }

    // Geometry: the knob rectangle of a value, and of the cell's value.
    [[nodiscard]] QRectF knobRectForValue(double value) const;
    [[nodiscard]] QRectF knobRectFlipped(bool flipped) const override;
    // The stage row line T and the single-knob line T1.
    [[nodiscard]] qreal stageRowLine() const;
    [[nodiscard]] qreal singleKnobLine() const;

    // Tracking.
    bool startTrackingAt(QPointF point, QWidget *view) override;
    bool continueTracking(QPointF last, QPointF current, QWidget *view) override;
    void stopTracking(QPointF last, QPointF current, QWidget *view, bool mouseIsUp) override;

    // Drawing.
    [[nodiscard]] QSizeF cellSizeForBounds(const QRectF &bounds) const override;
    [[nodiscard]] QRectF rectOfTickMarkAtIndex(int index) const override;
    void drawBarInside(QPainter &painter, const QRectF &rect, bool flipped) override;
    void drawKnob(QPainter &painter) override;
    void drawKnob(QPainter &painter, const QRectF &knobRect) override;
    void drawKnobSensitivityString(QPainter &painter, QPointF point);

protected:
    // The control of this cell's pair, when the control view is one.
    [[nodiscard]] virtual QvStageSlider *pairControl() const = 0;
    // The live call of a dragged single knob as it is redrawn.
    virtual void reportLiveValue(QvStageSlider &control, bool xKnob, double value) const;

private:
    using KnobList = std::vector<std::unique_ptr<QvSliderKnob>>;
    enum class Row { X, Y };

    void loadImages();
    void makeAttributes();
    [[nodiscard]] bool inRow(QPointF point, Row row) const;
    [[nodiscard]] QRectF probeRect(QPointF point, Row row, const QvSliderKnob &knob) const;
    std::int64_t scanRow(KnobList &list, QPointF point, Row row, QRectF &tracked, QWidget *view);
    void trackSingleKnobs(QPointF point, QWidget *view);
    void endStageDrag(KnobList &list, std::int64_t &index, Row row, QWidget *view);
    void endSingleDrag(QvSliderKnob &knob, bool xKnob, QWidget *view);
    [[nodiscard]] QRectF baseRect(const QvSliderKnob &knob) const;
    void drawValueLabel(QPainter &painter, QPointF point, std::int32_t v, bool xKnob);
    void drawStageLabels(QPainter &painter, QPointF point, std::int32_t v);
    void redisplay(QWidget *view, const QRectF &rect) const;
    void updateCellIn(QWidget *view);

    QvStageSliderTraits _traits;
    double _sliderOriginalValue = 0.0;
    KnobList _sliderListX;
    KnobList _sliderListY;
    std::int64_t _indexOfTrackedSliderKnobX = -1;
    std::int64_t _indexOfTrackedSliderKnobY = -1;
    QvSliderImage _xKnobImage, _yKnobImage, _xActiveKnobImage, _yActiveKnobImage, _sliderBarImage;
    QvSliderKnob _xSensitivityKnob;
    QvSliderKnob _ySensitivityKnob;
    QvSliderImage _sensitivityImage, _xSensitivityImage, _ySensitivityImage, _xSensitivityImageDisabled,
        _ySensitivityImageDisabled;
    bool _showXandYStages = false;
    bool _showYSensitivity = false;
    bool _showDisabledSensitivityX = false;
    bool _showDisabledSensitivityY = false;
    bool _hasNumberLabels = false;
    QvTextAttributes _sensitivityStrValueAttribute, _stagesStrValueAttribute, _stagesLabelStrValueAttribute,
        _activeStageStrValueAttribute, _activeStageLabelStrValueAttribute;
    const QvSliderKnob *_sliderKnobToDrawValue = nullptr;
    std::uint64_t _activeDPIStageIndex = 0;
    bool _drawActiveDPIStage = false;
};

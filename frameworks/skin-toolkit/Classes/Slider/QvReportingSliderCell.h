#pragma once
// What the single-value slider cells with labels share (the five
// horizontal cells and the circular one): the label options, the knob
// text's attributes, the class-wide label attribute sets, and tracking
// that reports each step and the end of a drag to the control. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvTickRecordingSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

class QvReportingSliderCell : public QvTickRecordingSliderCell
{
public:
    QvReportingSliderCell();
    ~QvReportingSliderCell() override;

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] bool hasNumberLabels() const { return _hasNumberLabels; }
    void setHasNumberLabels(bool has) { _hasNumberLabels = has; }
    [[nodiscard]] bool displayTickMarks() const { return _displayTickMarks; }
    void setDisplayTickMarks(bool display) { _displayTickMarks = display; }
    // 0: no value label; 1: above the bar; any other value: below.
    [[nodiscard]] qint64 displayValueLocation() const { return _displayValueLocation; }
    void setDisplayValueLocation(qint64 location) { _displayValueLocation = location; }
    [[nodiscard]] bool isTracking() const { return _isTracking; }
    [[nodiscard]] const QvTextAttributes &knobStrValueAttribute() const { return _knobStrValueAttribute; }

    // The label sets: numbers (regular 9, grey 150), highlighted (medium 10,
    // green) and disabled (medium 10, black at 0.8).
    [[nodiscard]] static const QvTextAttributes &numberAttributes();
    [[nodiscard]] static const QvTextAttributes &highlightedAttributes();
    [[nodiscard]] static const QvTextAttributes &disabledAttributes();

    bool startTrackingAt(QPointF point, QWidget *view) override;
    bool continueTracking(QPointF last, QPointF current, QWidget *view) override;
    void stopTracking(QPointF last, QPointF current, QWidget *view, bool mouseIsUp) override;

private:
    void setDefaults();

    bool _hasNumberLabels = true;
    bool _displayTickMarks = false;
    qint64 _displayValueLocation = 0;
    QvTextAttributes _knobStrValueAttribute;
    bool _isTracking = false;
};

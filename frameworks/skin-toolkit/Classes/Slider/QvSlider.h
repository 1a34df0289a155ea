#pragma once
// A single-value slider control: the level slider of the editors (a QvSliderCell or another horizontal cell). A nib-made one grows 50
// taller for its labels and tall knob; its weak delegate hears each drag
// step and the end of the drag. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDelegate.h"

class QvSlider : public QvReportingSlider<QvSlider, QvSliderDelegate>
{
    Q_OBJECT

public:
    explicit QvSlider(QWidget *parent = nullptr);
    ~QvSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvSliderCell"); }

    void initWithCoder(const QVariantMap &values) override;
    // Sets the QvSliderCell's hasDisplayValueLabels, then redraws.
    void setShowDisplayValueLabels(bool show);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

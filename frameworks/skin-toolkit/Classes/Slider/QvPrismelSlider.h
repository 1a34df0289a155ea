#pragma once
// A single-value slider control: the slider with the pressed-knob look. A nib-made one grows 70
// taller for its labels and tall knob; its weak delegate hears each drag
// step and the end of the drag. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSliderDelegate.h"

class QvPrismelSlider : public QvReportingSlider<QvPrismelSlider, QvPrismelSliderDelegate>
{
    Q_OBJECT

public:
    explicit QvPrismelSlider(QWidget *parent = nullptr);
    ~QvPrismelSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvPrismelSliderCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

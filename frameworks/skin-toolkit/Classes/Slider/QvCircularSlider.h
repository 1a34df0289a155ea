#pragma once
// A single-value slider control: the dial. A nib-made one grows 50
// taller for its labels and tall knob; its weak delegate hears each drag
// step and the end of the drag. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSliderDelegate.h"

class QvCircularSlider : public QvReportingSlider<QvCircularSlider, QvCircularSliderDelegate>
{
    Q_OBJECT

public:
    explicit QvCircularSlider(QWidget *parent = nullptr);
    ~QvCircularSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvCircularSliderCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

#pragma once
// A sensitivity-stage slider of the device editors (labels in number-label mode while dragging, live tracked values).
// Its delegate (multipleSliderDelegate) is not owned. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSliderDelegate.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

class QvNewMultipleHandleSlider : public QvStageSlider
{
    Q_OBJECT

public:
    explicit QvNewMultipleHandleSlider(QWidget *parent = nullptr);
    ~QvNewMultipleHandleSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvNewMultipleHandleSliderCell"); }

    [[nodiscard]] QvNewMultipleHandleSliderDelegate *multipleSliderDelegate() const { return _multipleSliderDelegate.get(); }
    void setMultipleSliderDelegate(QvNewMultipleHandleSliderDelegate *delegate) { _multipleSliderDelegate = delegate; }

    // Reports of the dragged single knob as it is redrawn.
    void _xDPIValueTracked(double value);
    void _yDPIValueTracked(double value);

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    [[nodiscard]] QvStageSliderDelegate *stageDelegate() const override { return _multipleSliderDelegate.get(); }

private:
    QvDelegatePointer<QvNewMultipleHandleSliderDelegate> _multipleSliderDelegate;
};

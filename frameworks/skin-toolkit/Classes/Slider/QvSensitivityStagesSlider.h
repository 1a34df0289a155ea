#pragma once
// A sensitivity-stage slider of the device editors (values always labelled, live value changes while a single knob is dragged).
// Its delegate (sensitivityStageSliderDelegate) is not owned. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSliderDelegate.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

class QvSensitivityStagesSlider : public QvStageSlider
{
    Q_OBJECT

public:
    explicit QvSensitivityStagesSlider(QWidget *parent = nullptr);
    ~QvSensitivityStagesSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvSensitivityStagesSliderCell"); }

    [[nodiscard]] QvSensitivityStagesSliderDelegate *sensitivityStageSliderDelegate() const { return _sensitivityStageSliderDelegate.get(); }
    void setSensitivityStageSliderDelegate(QvSensitivityStagesSliderDelegate *delegate) { _sensitivityStageSliderDelegate = delegate; }

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    [[nodiscard]] QvStageSliderDelegate *stageDelegate() const override { return _sensitivityStageSliderDelegate.get(); }

private:
    QvDelegatePointer<QvSensitivityStagesSliderDelegate> _sensitivityStageSliderDelegate;
};

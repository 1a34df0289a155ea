#pragma once
// A sensitivity-stage slider of the device editors (labels in number-label mode while dragging, live value changes).
// Its delegate (sensitivityStageSliderDelegate) is not owned. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSliderDelegate.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

class QvNewSensitivityStagesSlider : public QvStageSlider
{
    Q_OBJECT

public:
    explicit QvNewSensitivityStagesSlider(QWidget *parent = nullptr);
    ~QvNewSensitivityStagesSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvNewSensitivityStagesSliderCell"); }

    [[nodiscard]] QvNewSensitivityStagesSliderDelegate *sensitivityStageSliderDelegate() const { return _sensitivityStageSliderDelegate.get(); }
    void setSensitivityStageSliderDelegate(QvNewSensitivityStagesSliderDelegate *delegate) { _sensitivityStageSliderDelegate = delegate; }

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    [[nodiscard]] QvStageSliderDelegate *stageDelegate() const override { return _sensitivityStageSliderDelegate.get(); }

private:
    QvDelegatePointer<QvNewSensitivityStagesSliderDelegate> _sensitivityStageSliderDelegate;
};

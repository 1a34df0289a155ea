#pragma once
// A sensitivity-stage slider of the device editors (values always labelled, no live calls).
// Its delegate (multipleSliderDelegate) is not owned. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSliderDelegate.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

class QvMultipleHandleSlider : public QvStageSlider
{
    Q_OBJECT

public:
    explicit QvMultipleHandleSlider(QWidget *parent = nullptr);
    ~QvMultipleHandleSlider() override;

    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvMultipleHandleSliderCell"); }

    [[nodiscard]] QvMultipleHandleSliderDelegate *multipleSliderDelegate() const { return _multipleSliderDelegate.get(); }
    void setMultipleSliderDelegate(QvMultipleHandleSliderDelegate *delegate) { _multipleSliderDelegate = delegate; }

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    [[nodiscard]] QvStageSliderDelegate *stageDelegate() const override { return _multipleSliderDelegate.get(); }

private:
    QvDelegatePointer<QvMultipleHandleSliderDelegate> _multipleSliderDelegate;
};

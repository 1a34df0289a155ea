#pragma once
// What the four sensitivity-stage slider controls share: every operation
// forwards to the cell (redrawing as each one says), the reports the cell
// sends go to the delegate when it answers them, and a nib-made slider
// moves 10 right, narrows by 20 and grows 100 taller for the knobs'
// labels. Each control names its delegate property and its cell class.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderDelegate.h"

class QvStageSlider : public QvPlainSlider
{
    Q_OBJECT

public:
    explicit QvStageSlider(QWidget *parent = nullptr);
    ~QvStageSlider() override;

    void initWithCoder(const QVariantMap &values) override;
    void sizeToFit() override {}
    void setNeedsDisplayInRect(const QRectF &rect) override;

    // The cell when it is one of the family (a nib may give another).
    [[nodiscard]] QvStageSliderCell *stageCell() const;

    void addSliderKnobWithValue(double value);
    void removeLastSliderKnob();
    void setSliderStageXValueAtIndex(std::uint64_t index, double value);
    void setSliderStageYValueAtIndex(std::uint64_t index, double value);
    [[nodiscard]] double getSliderStageXValueAtIndex(std::uint64_t index) const;
    [[nodiscard]] double getSliderStageYValueAtIndex(std::uint64_t index) const;
    [[nodiscard]] std::uint64_t numberOfStages() const;
    void setShowXandYStages(bool show);
    void setShowYSensitivity(bool show);
    void setXSensitivity(double value);
    void setYSensitivity(double value);
    void setSensitivity(double value);
    [[nodiscard]] double getXSensitivity() const;
    [[nodiscard]] double getYSensitivity() const;
    [[nodiscard]] double getSensitivity() const;
    // Past the last stage: the last stage.
    void setActiveDPIStage(std::uint64_t stage);
    [[nodiscard]] std::uint64_t getActiveDPIStage() const;
    void logSliderXandYValues() const;

    // Reports: each calls the delegate's method of the same name (without
    // the underscore) when the delegate answers it.
    void _xDPIValueChange(double value);
    void _yDPIValueChange(double value);
    void _xDPIStageValueMovedAtIndex(std::uint64_t index, double newValue);
    void _yDPIStageValueMovedAtIndex(std::uint64_t index, double newValue);
    void _addedXSensitivityStage(const QVariant &object);
    void _removedXSensitivityStage(const QVariant &object);

protected:
    // The delegate, whatever the control's property is called.
    [[nodiscard]] virtual QvStageSliderDelegate *stageDelegate() const = 0;
    [[nodiscard]] QvStageSliderDelegate *delegateImplementing(const QString &method) const;

private:
    // Redraws in stage mode only.
    void redrawStages();
};

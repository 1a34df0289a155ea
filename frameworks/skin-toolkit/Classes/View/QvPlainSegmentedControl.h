#pragma once
// The platform's segmented control: a control over a QvPlainSegmentedCell
// whose press selects the enabled segment under the pointer (select-one)
// and sends the action. The segment operations pass to the cell.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedCell.h"

class QvPlainSegmentedControl : public QvControl
{
    Q_OBJECT

public:
    explicit QvPlainSegmentedControl(QWidget *parent = nullptr);
    ~QvPlainSegmentedControl() override;

    // Null when the control was given a cell of another kind.
    [[nodiscard]] QvPlainSegmentedCell *segmentedCell() const;

    [[nodiscard]] int segmentCount() const;
    void setSegmentCount(int count);
    [[nodiscard]] QString labelForSegment(int segment) const;
    void setLabel(const QString &label, int segment);
    [[nodiscard]] double widthForSegment(int segment) const;
    void setWidth(double width, int segment);
    [[nodiscard]] int selectedSegment() const;
    void setSelectedSegment(int segment);
    [[nodiscard]] int indexOfSelectedItem() const { return selectedSegment(); }

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;
};

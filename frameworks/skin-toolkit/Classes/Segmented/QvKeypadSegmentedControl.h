#pragma once
// The segmented control of the keypad tabs: a QvKeypadSegmentedCell unless a nib gives another
// cell, 20 points high from init and initWithCoder (origin and width
// kept). Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSideImageSegmentedControl.h"

class QvKeypadSegmentedControl : public QvSideImageSegmentedControl
{
    Q_OBJECT

public:
    static constexpr double kHeight = 20.0;

    explicit QvKeypadSegmentedControl(QWidget *parent = nullptr);
    ~QvKeypadSegmentedControl() override;

    // The class of the cell a control made in code gets.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvKeypadSegmentedCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

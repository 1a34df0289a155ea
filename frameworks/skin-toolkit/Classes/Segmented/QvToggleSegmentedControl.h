#pragma once
// The segmented control of the toggle: a QvToggleSegmentedCell unless a nib gives another
// cell, 20 points high from init and initWithCoder (origin and width
// kept). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedControl.h"

class QvToggleSegmentedControl : public QvPlainSegmentedControl
{
    Q_OBJECT

public:
    static constexpr double kHeight = 20.0;

    explicit QvToggleSegmentedControl(QWidget *parent = nullptr);
    ~QvToggleSegmentedControl() override;

    // The class of the cell a control made in code gets.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvToggleSegmentedCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

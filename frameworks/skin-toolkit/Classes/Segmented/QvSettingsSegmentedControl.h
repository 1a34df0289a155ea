#pragma once
// The segmented control of the settings bar: a QvSettingsSegmentedCell unless a nib gives another
// cell, 45 points high from init and initWithCoder (origin and width
// kept). Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedControl.h"

class QvSettingsSegmentedControl : public QvPlainSegmentedControl
{
    Q_OBJECT

public:
    static constexpr double kHeight = 45.0;

    explicit QvSettingsSegmentedControl(QWidget *parent = nullptr);
    ~QvSettingsSegmentedControl() override;

    // The class of the cell a control made in code gets.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvSettingsSegmentedCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

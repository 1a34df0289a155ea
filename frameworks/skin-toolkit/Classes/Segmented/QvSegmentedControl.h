#pragma once
// The segmented control of the on/off switch: a QvSegmentedCell unless a nib gives another
// cell, 20 points high from init and initWithCoder (origin and width
// kept). Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSideImageSegmentedControl.h"

class QvSegmentedControl : public QvSideImageSegmentedControl
{
    Q_OBJECT

public:
    static constexpr double kHeight = 20.0;

    explicit QvSegmentedControl(QWidget *parent = nullptr);
    ~QvSegmentedControl() override;

    // The class of the cell a control made in code gets.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvSegmentedCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

#pragma once
// The segmented control of the large switch: a QvPrismelSegmentedCell unless a nib gives another
// cell, 35 points high from init and initWithCoder (origin and width
// kept). Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSideImageSegmentedControl.h"

class QvPrismelSegmentedControl : public QvSideImageSegmentedControl
{
    Q_OBJECT

public:
    static constexpr double kHeight = 35.0;

    explicit QvPrismelSegmentedControl(QWidget *parent = nullptr);
    ~QvPrismelSegmentedControl() override;

    // The class of the cell a control made in code gets.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvPrismelSegmentedCell"); }

    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

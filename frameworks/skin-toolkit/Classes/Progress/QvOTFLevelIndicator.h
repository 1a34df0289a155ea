#pragma once
// The on-the-fly settings level: a level indicator whose nib frame grows 45
// points in height and which turns 90 degrees once loaded, so that its
// steps run upwards. Its cell is a QvOTFLevelIndicatorCell unless the nib
// gives another. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicator.h"

class QvOTFLevelIndicator : public QvPlainLevelIndicator
{
    Q_OBJECT

public:
    static constexpr double kExtraHeight = 45.0;
    static constexpr double kRotation = 90.0;

    explicit QvOTFLevelIndicator(QWidget *parent = nullptr);
    ~QvOTFLevelIndicator() override;

    void initWithCoder(const QVariantMap &values) override;
    void awakeFromNib() override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
};

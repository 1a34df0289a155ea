#pragma once
// The keypad's hover matrix: a QvMatrixAdvanced whose rows overlap by 5
// points (spacing (0, -5)). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvMatrixAdvanced.h"

class QvKeypadMatrixAdvanced : public QvMatrixAdvanced
{
    Q_OBJECT

public:
    explicit QvKeypadMatrixAdvanced(QWidget *parent = nullptr);
    ~QvKeypadMatrixAdvanced() override;

protected:
    [[nodiscard]] QSizeF rowSpacing() const override;
};

#pragma once
// The matrix of customizable radio cells: from a nib it keeps the nib's cell
// size, sets the rows 3 points into each other (spacing (0, -3)), allows an
// empty selection and starts with every cell off. No hover. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"

class QvCustomizableMatrix : public QvPlainMatrix
{
    Q_OBJECT

public:
    explicit QvCustomizableMatrix(QWidget *parent = nullptr);
    ~QvCustomizableMatrix() override;

    void initWithCoder(const QVariantMap &values) override;
};

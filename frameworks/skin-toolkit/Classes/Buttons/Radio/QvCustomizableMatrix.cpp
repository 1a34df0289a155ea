#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCustomizableMatrix.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCustomizableMatrix)

QvCustomizableMatrix::QvCustomizableMatrix(QWidget *parent)
    : QvPlainMatrix(parent)
{
}

QvCustomizableMatrix::~QvCustomizableMatrix() = default;

void QvCustomizableMatrix::initWithCoder(const QVariantMap &values)
{
    QvPlainMatrix::initWithCoder(values);
    setIntercellSpacing(QSizeF(0.0, -3.0));
    setMode(Mode::Radio);
    setAllowsEmptySelection(true);
    selectCellAtRow(-1, -1);
    for (QvCell *cell : cells())
        cell->setState(QvOffState);
}

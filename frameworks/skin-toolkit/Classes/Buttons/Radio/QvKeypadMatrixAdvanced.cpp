#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvKeypadMatrixAdvanced.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvKeypadMatrixAdvanced)

QvKeypadMatrixAdvanced::QvKeypadMatrixAdvanced(QWidget *parent)
    : QvMatrixAdvanced(parent)
{
    // The base's set-up ran before this class's spacing was in place.
    setUpHover();
}

QvKeypadMatrixAdvanced::~QvKeypadMatrixAdvanced() = default;

QSizeF QvKeypadMatrixAdvanced::rowSpacing() const
{
    return QSizeF(0.0, -5.0);
}

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSensitivityStageButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCellFlag.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSensitivityStageButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSensitivityStageButton)

QvSensitivityStageButton::QvSensitivityStageButton(QWidget *parent)
    : QvPlainButton(parent)
{
    setCell(makeDefaultCell());
}

QvSensitivityStageButton::~QvSensitivityStageButton() = default;

std::unique_ptr<QvCell> QvSensitivityStageButton::makeDefaultCell() const
{
    return std::make_unique<QvSensitivityStageButtonCell>();
}

bool QvSensitivityStageButton::isActive() const
{
    return QvCellFlag::get(*this, &QvSensitivityStageButtonCell::isActive);
}

void QvSensitivityStageButton::setIsActive(bool active)
{
    QvCellFlag::set(*this, &QvSensitivityStageButtonCell::setIsActive, active);
}

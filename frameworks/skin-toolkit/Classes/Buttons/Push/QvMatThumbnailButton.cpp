#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMatThumbnailButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCellFlag.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMatThumbnailButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMatThumbnailButton)

QvMatThumbnailButton::QvMatThumbnailButton(QWidget *parent)
    : QvPlainButton(parent)
{
    setCell(makeDefaultCell());
}

QvMatThumbnailButton::~QvMatThumbnailButton() = default;

std::unique_ptr<QvCell> QvMatThumbnailButton::makeDefaultCell() const
{
    return std::make_unique<QvMatThumbnailButtonCell>();
}

bool QvMatThumbnailButton::isActive() const
{
    return QvCellFlag::get(*this, &QvMatThumbnailButtonCell::isActive);
}

void QvMatThumbnailButton::setIsActive(bool active)
{
    QvCellFlag::set(*this, &QvMatThumbnailButtonCell::setIsActive, active);
}

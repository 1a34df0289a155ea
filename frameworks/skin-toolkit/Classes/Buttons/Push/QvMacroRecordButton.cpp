#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvCellFlag.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMacroRecordButtonCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMacroRecordButton)

QvMacroRecordButton::QvMacroRecordButton(QWidget *parent)
    : QvPlainButton(parent)
{
    setCell(makeDefaultCell());
}

QvMacroRecordButton::~QvMacroRecordButton() = default;

std::unique_ptr<QvCell> QvMacroRecordButton::makeDefaultCell() const
{
    return std::make_unique<QvMacroRecordButtonCell>();
}

bool QvMacroRecordButton::isRecording() const
{
    return QvCellFlag::get(*this, &QvMacroRecordButtonCell::isRecording);
}

void QvMacroRecordButton::setIsRecording(bool recording)
{
    QvCellFlag::set(*this, &QvMacroRecordButtonCell::setIsRecording, recording);
}

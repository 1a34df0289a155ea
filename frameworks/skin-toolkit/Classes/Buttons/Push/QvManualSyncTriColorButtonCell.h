#pragma once
// The three-colour sync button: "SyncTriColorBtN" images always,
// "SyncBtn_Disable" over the whole frame when disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvManualSyncTriColorButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};

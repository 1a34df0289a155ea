#pragma once
// The manual sync button: "SyncBtn" images always, "SyncBtn_Disable" over the
// whole frame when disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvManualSyncButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};

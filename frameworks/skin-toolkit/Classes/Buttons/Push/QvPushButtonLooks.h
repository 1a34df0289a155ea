#pragma once
// Helpers the push button cells build their looks with. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLook.h"

namespace QvPushButtonLooks {

// The standard colours, DINPro-Regular 10, image bezel, overlay when disabled.
[[nodiscard]] QvPushButtonLook standard();
// The standard look over the "button" / "button_ON" bezel, no disabled look.
[[nodiscard]] QvPushButtonLook buttonBezel();
// A bezel image of the normal look and of the pressed or selected look.
[[nodiscard]] QvSkinImage panel(const char *name);
[[nodiscard]] QvSkinImage pressed(const char *name);
// The sync buttons: their images always, "SyncBtn_ON" while pressed and
// "SyncBtn_Disable" over the whole frame when disabled.
[[nodiscard]] QvPushButtonLook sync(const char *normalImage);

} // namespace QvPushButtonLooks

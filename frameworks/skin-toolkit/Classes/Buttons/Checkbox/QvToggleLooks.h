#pragma once
// Helpers the checkbox and radio button cells build their looks with.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleLook.h"

namespace QvToggleLooks {

// Checked and unchecked images stretched over the image frame, DINPro-Regular
// 10 in the standard grey (black 0.6 while disabled), the title moved from
// the bounds.
[[nodiscard]] QvToggleLook checkbox(const char *checked, const char *unchecked);
// On and off images at their own size, DINPro-Regular 10 in the standard grey
// (black 0.6 while disabled).
[[nodiscard]] QvToggleLook radio(const char *on, const char *off);
// The 20 by 20 radio images stretched over the image frame grown by 2, the
// whole cell drawn 2 points higher.
[[nodiscard]] QvToggleLook radio20(const char *on, const char *off);
// The faint disabled title of some checkboxes: (75, 75, 75) at alpha 0.2.
[[nodiscard]] QColor faintDisabled();

} // namespace QvToggleLooks

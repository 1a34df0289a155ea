#pragma once
// Building blocks of the text field cells' looks: the class-wide colours
// they share and their images with the roles of their flat fallback.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldLook.h"

namespace QvTextFieldLooks {

// The five colours with the given enabled text colour: selected text black,
// highlight background (0, 100, 0), caret grey, disabled white 0.2.
[[nodiscard]] QvTextFieldLook withColors(const QColor &enabledText);
// The standard three images: "EditableTextBackground",
// "EditableTextBackgroundError" and the given focus ring.
void setStandardImages(QvTextFieldLook &look, const char *focusRing);

// DINPro-Regular at the size as the string font.
void setRegularFont(QvTextFieldLook &look, float regularSize);

[[nodiscard]] QvSkinImage background(const char *name);
[[nodiscard]] QvSkinImage error(const char *name);
[[nodiscard]] QvSkinImage focusRing(const char *name);

// Grey 150 and grey 200.
[[nodiscard]] QColor grey150();
[[nodiscard]] QColor grey200();

} // namespace QvTextFieldLooks

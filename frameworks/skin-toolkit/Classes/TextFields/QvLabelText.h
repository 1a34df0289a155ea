#pragma once
// The text attributes of the label cells: the base attributes with the
// class's face and colour, or with the class's face at the size of the
// font the cell already has (normally the nib's). Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <optional>

namespace QvLabelText {

using FaceAccessor = std::optional<QFont> (*)(float size);

// The face at the size and the colour (an unavailable face keeps the base font).
[[nodiscard]] QvTextAttributes withFace(QvTextAttributes base, FaceAccessor face, float size, const QColor &color);
// The face at the base font's size, the colour kept; a base font without a
// size takes the text field's default size.
[[nodiscard]] QvTextAttributes keepingSize(QvTextAttributes base, FaceAccessor face);

} // namespace QvLabelText

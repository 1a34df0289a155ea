#pragma once
// The keys of the values a nib holds for a slider (beside QvNibKeys.h).

#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"

namespace QvNibKey {
inline constexpr char doubleValue[] = "doubleValue";                           // double
inline constexpr char minValue[] = "minValue";                                 // double
inline constexpr char maxValue[] = "maxValue";                                 // double
inline constexpr char numberOfTickMarks[] = "numberOfTickMarks";               // int
inline constexpr char tickMarkPosition[] = "tickMarkPosition";                 // int: 0 below, 1 above
inline constexpr char allowsTickMarkValuesOnly[] = "allowsTickMarkValuesOnly"; // bool
inline constexpr char continuous[] = "continuous";                             // bool
inline constexpr char sliderType[] = "sliderType";                             // int: 0 linear, 1 circular
} // namespace QvNibKey

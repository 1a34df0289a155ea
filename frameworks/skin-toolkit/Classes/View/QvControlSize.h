#pragma once
// The platform's control sizes, as progress and level indicators keep them.

enum class QvControlSize : int { Regular = 0, Small = 1, Mini = 2 };

#pragma once
// The attribute dictionary a skinned table cell keeps: the entries it holds
// win over the attributes the cell would draw with, the ones it lacks leave
// them as they are. A plain value; main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <optional>

struct QvTableTextAttributes
{
    std::optional<QFont> font;
    std::optional<QColor> foreground;
    // The paragraph style: alignment and truncation of the tail.
    std::optional<Qt::Alignment> alignment;
    std::optional<bool> truncatesTail;

    void applyTo(QvTextAttributes &attributes) const;

    // A paragraph with that alignment truncating its tail, the colour, and
    // DINPro-Regular at the size where the face is available.
    [[nodiscard]] static QvTableTextAttributes regular(Qt::Alignment alignment, const QColor &foreground, float size);
};

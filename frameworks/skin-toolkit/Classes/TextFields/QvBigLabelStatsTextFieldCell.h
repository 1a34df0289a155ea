#pragma once
// A label cell: pure green Titillium-Thin 19 (statistics), the same enabled or not.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigLabelStatsTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};

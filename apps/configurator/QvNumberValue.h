#pragma once
// Whether a property-list value is a number (an integer or a real), as
// message ids and product ids must be. Any thread.

#include <QVariant>

class QvNumberValue
{
public:
    [[nodiscard]] static bool isNumber(const QVariant &value);
};

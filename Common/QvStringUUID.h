#pragma once
// New identifiers: a random UUID in canonical upper-case text form
// (8-4-4-4-12 hexadecimal digits).

#include <QString>

class QvStringUUID
{
public:
    [[nodiscard]] static QString UUIDString();
};

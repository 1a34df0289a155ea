#pragma once
// Reads numbers out of lighting dictionaries. Layers come from stored
// records, product property lists and the device manager, so a value may be
// an integer, a real number, a boolean or decimal text; these helpers read
// them alike and report what cannot be read.

#include <QVariant>

#include <optional>

namespace qv {

class QvPrismelValue
{
public:
    // True for numbers and booleans; false for text and everything else.
    static bool isNumber(const QVariant &value);
    // Real value of a number or of decimal text; nullopt for anything else,
    // including values that are not finite.
    static std::optional<double> realValue(const QVariant &value);
    // Integer value, a real number cut towards zero (saturating at the
    // 64-bit limits); nullopt when the value cannot be read.
    static std::optional<qint64> integerValue(const QVariant &value);
    // Integer value, or the fallback when there is none.
    static qint64 integerValue(const QVariant &value, qint64 fallback);
    // Integer value read as a flag: present and not 0.
    static bool flagValue(const QVariant &value);
    // Cuts a real number towards zero, saturating; NaN gives 0.
    static qint64 truncated(double value);
    // The value within the 32-bit limits.
    static qint32 saturated32(qint64 value);
    // Integer value (or the fallback) within the 32-bit limits.
    static qint32 integerValue32(const QVariant &value, qint64 fallback);
};

} // namespace qv

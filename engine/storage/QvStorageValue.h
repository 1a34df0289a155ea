#pragma once
// Reads numbers, truth values and text out of the property-list values of
// the engine's dictionaries and the store's record details. A value may be a
// number of any width, a boolean or text, so these read them alike.

#include <QString>
#include <QVariant>

#include <optional>

namespace qv {

class QvStorageValue
{
public:
    // True for numbers and booleans.
    [[nodiscard]] static bool isNumber(const QVariant &value);
    [[nodiscard]] static bool isText(const QVariant &value);
    // The text of a string value; a null string for every other value.
    [[nodiscard]] static QString text(const QVariant &value);
    // Integer value: numbers as they are (reals cut towards zero, saturating),
    // booleans 0 or 1, text by its leading decimal number ("05" gives 5,
    // "12ab" 12, "ab" 0); 0 for anything else.
    [[nodiscard]] static qint64 integerValue(const QVariant &value);
    // The number that text spells out in full ("458756", " 9 "); nullopt
    // for any other text and for values that are not text.
    [[nodiscard]] static std::optional<qint64> decimalText(const QVariant &value);
    // Truth value: numbers not 0; text starting with "Y", "y", "T", "t" or
    // a decimal number other than 0; false for anything else.
    [[nodiscard]] static bool boolValue(const QVariant &value);
    // The control name under which the engine keeps an assignment: the
    // number in decimal with at least two digits (5 gives "05").
    [[nodiscard]] static QString controlName(qint64 number);
    // A macro id as the store keeps it, which takes text ids only: a whole
    // number (an on-board macro's number) as its decimal text, any other
    // value as it is.
    [[nodiscard]] static QVariant storedMacroId(const QVariant &id);
    // A stored macro id as the engine keeps it: the plain decimal text of a
    // number ("7", not "07" or "+7") as that number, anything else as it is.
    [[nodiscard]] static QVariant engineMacroId(const QVariant &id);
};

} // namespace qv

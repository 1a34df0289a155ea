#pragma once
// The text forms numbers take in the settings documents, and the parsers
// that read them back. Parsers never fail: text without digits gives 0, and
// text with more digits than the width holds keeps the value's low bits
// (the digits accumulate modulo 2^64, then narrow). Stateless; any thread.
#include <QString>
#include <QVariant>

namespace qv::updater {

enum class NumberForm {
    Decimal,  // "1", "0.5"; booleans "1" / "0"
    Hid,      // "%06x" of the value as 32 bits
    Button,   // "0x%02x" of the value as 32 bits
    Modifier, // "%0.10llx" of the value as 64 bits
    Flag,     // "%d" of the value's boolean
    Philips,  // "0x%02x" of the value as 32 bits (sensor values)
};

class QvNumberForms
{
public:
    QvNumberForms() = delete;

    // A string stays as it is, a number takes the form, any other value its
    // string form.
    [[nodiscard]] static QString text(const QVariant &value, NumberForm form = NumberForm::Decimal);

    // Leading decimal integer after blanks and an optional sign.
    [[nodiscard]] static qint32 decimal32(const QString &text);
    [[nodiscard]] static qint64 decimal64(const QString &text);
    // Leading hexadecimal integer after blanks and an optional "0x".
    [[nodiscard]] static qint32 hex32(const QString &text);
    [[nodiscard]] static qint64 hex64(const QString &text);
    // A sensor value: every "0x" taken out, the rest hexadecimal.
    [[nodiscard]] static quint32 philips(const QString &text);
    // Decimal, or hexadecimal after a "0x" prefix.
    [[nodiscard]] static qint32 decimalOrPrefixedHex32(const QString &text);
    // Leading decimal number; 0 when there is none.
    [[nodiscard]] static double real(const QString &text);
};

} // namespace qv::updater

#include "apps/updater/Documents/QvNumberForms.h"

#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <array>

namespace qv::updater {
namespace {

struct FormatRow
{
    NumberForm form;
    const char *format;
    bool wide; // formatted as 64 bits
};

constexpr std::array kFormats {
    FormatRow {NumberForm::Hid, "%06x", false},
    FormatRow {NumberForm::Button, "0x%02x", false},
    FormatRow {NumberForm::Modifier, "%0.10llx", true},
    FormatRow {NumberForm::Philips, "0x%02x", false},
};

struct Scan
{
    quint64 magnitude = 0;
    bool negative = false;
};

qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

bool hasHexPrefix(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X');
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = 99;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

// Unsigned arithmetic wraps, so any number of digits is defined behaviour.
quint64 accumulate(QStringView text, qsizetype i, int base)
{
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text.at(i), base);
        if (digit < 0)
            break;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

Scan scanDecimal(QStringView text)
{
    Scan scan;
    qsizetype i = skipBlanks(text, 0);
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        scan.negative = text.at(i) == u'-';
        ++i;
    }
    scan.magnitude = accumulate(text, i, 10);
    return scan;
}

quint64 scanHex(QStringView text)
{
    qsizetype i = skipBlanks(text, 0);
    if (hasHexPrefix(text, i))
        i += 2;
    return accumulate(text, i, 16);
}

quint64 signedBits(const Scan &scan)
{
    return scan.negative ? quint64(0) - scan.magnitude : scan.magnitude;
}

} // namespace

QString QvNumberForms::text(const QVariant &value, NumberForm form)
{
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    if (!QvCoreDataFormatter::isNumber(value))
        return value.toString();
    if (form == NumberForm::Decimal)
        return QvCoreDataFormatter::numberText(value);
    if (form == NumberForm::Flag)
        return QString::asprintf("%d", value.toBool() ? 1 : 0);
    for (const FormatRow &row : kFormats) {
        if (row.form != form)
            continue;
        const quint64 bits = value.metaType().id() == QMetaType::ULongLong ? value.toULongLong()
                                                                           : quint64(value.toLongLong());
        if (row.wide)
            return QString::asprintf(row.format, static_cast<unsigned long long>(bits));
        return QString::asprintf(row.format, static_cast<unsigned int>(quint32(bits)));
    }
    return QvCoreDataFormatter::numberText(value);
}

qint32 QvNumberForms::decimal32(const QString &text)
{
    return static_cast<qint32>(static_cast<quint32>(signedBits(scanDecimal(text))));
}

qint64 QvNumberForms::decimal64(const QString &text)
{
    return static_cast<qint64>(signedBits(scanDecimal(text)));
}

qint32 QvNumberForms::hex32(const QString &text)
{
    return static_cast<qint32>(static_cast<quint32>(scanHex(text)));
}

qint64 QvNumberForms::hex64(const QString &text)
{
    return static_cast<qint64>(scanHex(text));
}

quint32 QvNumberForms::philips(const QString &text)
{
    QString digits = text;
    digits.remove(QStringLiteral("0x"));
    return static_cast<quint32>(accumulate(digits, skipBlanks(digits, 0), 16));
}

qint32 QvNumberForms::decimalOrPrefixedHex32(const QString &text)
{
    return hasHexPrefix(text, skipBlanks(text, 0)) ? hex32(text) : decimal32(text);
}

double QvNumberForms::real(const QString &text)
{
    return QvCoreDataFormatter::leadingDouble(text);
}

} // namespace qv::updater

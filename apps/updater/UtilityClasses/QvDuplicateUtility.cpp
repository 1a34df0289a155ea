#include "apps/updater/UtilityClasses/QvDuplicateUtility.h"

#include "apps/updater/Documents/QvNumberForms.h"

#include <algorithm>

namespace qv::updater {
namespace {

constexpr int kMaxDigits = 5;

int numberOf(const QString &name)
{
    const auto parts = QvDuplicateUtility::getStringAndInteger(name);
    return parts && !parts->digits.isEmpty() ? parts->digits.toInt() : 0;
}

QList<int> sortedNumbers(const QStringList &names)
{
    QList<int> numbers;
    for (const QString &name : names)
        numbers.append(numberOf(name));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString numbered(const QString &base, int number, bool blank = true)
{
    return blank ? QStringLiteral("%1 %2").arg(base).arg(number) : QStringLiteral("%1%2").arg(base).arg(number);
}

} // namespace

std::optional<QvDuplicateUtility::NameParts> QvDuplicateUtility::getStringAndInteger(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    qsizetype start = name.size();
    while (start > 0 && name.size() - start < kMaxDigits && name.at(start - 1).isDigit()
           && name.at(start - 1).unicode() < 128)
        --start;
    NameParts parts {name.left(start), name.mid(start), name.size() - start == kMaxDigits};
    return parts;
}

bool QvDuplicateUtility::isStr(const QString &name, const QString &duplicateOf)
{
    const auto a = getStringAndInteger(name);
    const auto b = getStringAndInteger(duplicateOf);
    if (!a || !b)
        return false;
    return a->base == b->base || a->base == b->base.trimmed();
}

QStringList QvDuplicateUtility::getAllDuplicateOfStr(const QString &name, const QStringList &names)
{
    QStringList same;
    if (name.isEmpty())
        return same;
    for (const QString &other : names) {
        if (isStr(name, other))
            same.append(other);
    }
    return same;
}

QStringList QvDuplicateUtility::getAllIntegerOfArray(const QStringList &names)
{
    QStringList numbers;
    for (const QString &name : names) {
        if (const auto parts = getStringAndInteger(name))
            numbers.append(parts->digits);
    }
    return numbers;
}

QStringList QvDuplicateUtility::sortedArrayOfInteger(const QStringList &numbers)
{
    QStringList sorted = numbers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QvNumberForms::decimal32(a) < QvNumberForms::decimal32(b);
    });
    return sorted;
}

bool QvDuplicateUtility::isStringAnInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

QString QvDuplicateUtility::getStringToAddOfStr(const QString &name, const QStringList &names)
{
    const QStringList same = getAllDuplicateOfStr(name, names);
    if (same.isEmpty())
        return name;
    const QList<int> taken = sortedNumbers(same);
    int number = 1;
    while (taken.contains(number))
        ++number;
    return numbered(getStringAndInteger(name)->base.trimmed(), number);
}

QString QvDuplicateUtility::getStringToDuplicateOfStr(const QString &name, const QStringList &names)
{
    const QStringList same = getAllDuplicateOfStr(name, names);
    if (same.isEmpty())
        return name;
    const NameParts parts = *getStringAndInteger(name);
    const int own = numberOf(name);
    const QList<int> taken = sortedNumbers(same);
    const bool blank = !parts.fiveDigits && !parts.base.isEmpty();
    for (const int number : taken) {
        if (number >= own && !taken.contains(number + 1))
            return numbered(parts.base.trimmed(), number + 1, blank);
    }
    // No gap above the own number: the largest plus one.
    return numbered(blank ? parts.base.trimmed() : parts.base, taken.last() + 1, blank);
}

QString QvDuplicateUtility::getStringToRenameOfStr(const QString &name, const QStringList &names)
{
    const QStringList same = getAllDuplicateOfStr(name, names);
    if (same.isEmpty())
        return name;
    if (same.size() == 1 && getStringAndInteger(same.first())->digits.isEmpty())
        return name + QStringLiteral(" 1");
    const QString base = getStringAndInteger(name)->base.trimmed();
    const int own = numberOf(name);
    const QList<int> taken = sortedNumbers(same);
    for (qsizetype i = 0; i + 1 < taken.size(); ++i) {
        const int n = taken.at(i);
        const int next = taken.at(i + 1);
        if (own < n) {
            if (i == 0 || taken.at(i - 1) < own)
                return name;
            if (n + 1 < next)
                return numbered(base, n + 1);
        } else if (n == own && n + 1 < next) {
            return numbered(base, n + 1);
        } else if (n < own && own < next) {
            return numbered(base, own);
        }
    }
    const int last = taken.last();
    return last < own ? name : numbered(base, last + 1);
}

} // namespace qv::updater

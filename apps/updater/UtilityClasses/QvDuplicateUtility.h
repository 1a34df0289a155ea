#pragma once
// Free numbered names ("base number") for a new item, a copy or a renamed
// item among existing names. Nothing in the updater calls it yet.
// Stateless; any thread.
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::updater {

class QvDuplicateUtility
{
public:
    QvDuplicateUtility() = delete;

    // A name's base, the run of at most five digits at its end (empty when
    // there is none) and whether five digits were taken.
    struct NameParts
    {
        QString base;
        QString digits;
        bool fiveDigits = false;
    };
    // None for an empty name.
    [[nodiscard]] static std::optional<NameParts> getStringAndInteger(const QString &name);
    // Same base: equal, or equal to the other's base trimmed of blanks.
    [[nodiscard]] static bool isStr(const QString &name, const QString &duplicateOf);
    [[nodiscard]] static QStringList getAllDuplicateOfStr(const QString &name, const QStringList &names);
    [[nodiscard]] static QStringList getAllIntegerOfArray(const QStringList &names);
    [[nodiscard]] static QStringList sortedArrayOfInteger(const QStringList &numbers);
    [[nodiscard]] static bool isStringAnInteger(const QString &text);

    // The name for a new item, a copy of the item named `name`, or an item
    // renamed to `name`; `name` itself when no existing name shares its base.
    [[nodiscard]] static QString getStringToAddOfStr(const QString &name, const QStringList &names);
    [[nodiscard]] static QString getStringToDuplicateOfStr(const QString &name, const QStringList &names);
    [[nodiscard]] static QString getStringToRenameOfStr(const QString &name, const QStringList &names);
};

} // namespace qv::updater

#pragma once
// Brings a store written by an older version up to the current one, one
// version at a time. Each step works on a copy, the step file next to the
// store ("<store>.<version name>."), and then renames it over the store, so
// an interruption leaves either the old store or the new one, never less.
// The caller holds the storage lock and has no connection open on the store.

#include <QString>

namespace qv {

class QvStoreMigration
{
public:
    static QString stepFilePath(const QString &storePath, const QString &versionName);

    // True once the store is at the current version; false when a step
    // cannot be found or fails, or when the store is of a newer version or
    // not a store at all (*error tells).
    [[nodiscard]] static bool progressivelyMigrate(const QString &storePath, QString *error = nullptr);

private:
    static bool migrateStep(const QString &storePath, int fromVersion, QString *error);
};

} // namespace qv

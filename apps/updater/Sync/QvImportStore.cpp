#include "apps/updater/Sync/QvImportStore.h"

#include "apps/updater/Sync/QvMigrationService.h"

namespace qv::updater {

QvImportStore::StoredMacros QvImportStore::storeConvertedMacros(QvMigrationService &migration, const QVariantMap &macros,
                                                                const QString &product,
                                                                const std::function<QVariantMap(const QVariantMap &)> &prepare)
{
    StoredMacros done;
    if (macros.isEmpty())
        return done;
    const QVariantMap converted = migration.migratedMacroDictForPosting({{QStringLiteral("Contents"), macros}});
    done.macroMap = converted.value(QStringLiteral("MacroMatchingKeys")).toMap();
    const QVariantMap items = converted.value(QStringLiteral("ConvertedMacros")).toMap();
    done.stored = int(items.size());
    done.refused = int(macros.size() - items.size()) + storeMacros(prepare ? prepare(items) : items, product);
    return done;
}

} // namespace qv::updater

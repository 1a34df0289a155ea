#include "apps/updater/QvUpdateNotice.h"

#include "apps/updater/QvWoWAddOnSyncer.h"

#include <QStringList>

namespace qv::updater {

namespace {

constexpr char kSuiteName[] = "Quorvik Velmora";
constexpr char kSuiteChangeLog[] = "This is an update for Quorvik Velmora to improve features and performance.";

} // namespace

QVariantMap QvUpdateNotice::updateEntry(const QVariantMap &group, const DisplayName &displayName)
{
    const QString name = displayName(group.value(QStringLiteral("Name")).toString());
    QString changeLog = QStringLiteral("This is an update for %1").arg(name);
    if (changeLog.compare(QStringLiteral("This is an update for Quorvik Velmora"), Qt::CaseInsensitive) == 0)
        changeLog = QLatin1String(kSuiteChangeLog);
    QVariantMap entry {
        {QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME"), name},
        {QStringLiteral("PELLUX_NEW_UPDATE_CURRENT_VERSION"), group.value(QStringLiteral("Version"))},
        {QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG"), changeLog},
        {QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"), group.value(QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"))},
        {QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_FLAG"), 0},
    };
    QStringList notes;
    for (const QVariant &component : group.value(QStringLiteral("component")).toMap())
        if (const QString note = component.toMap().value(QStringLiteral("ReleaseNotes")).toString(); !note.isEmpty())
            notes.append(note);
    if (!notes.isEmpty())
        entry.insert(QStringLiteral("PELLUX_NEW_UPDATE_RELEASE_NOTES"), notes.join(u'\n'));
    if (group.contains(QStringLiteral("ProductID")))
        entry.insert(QStringLiteral("ProductID"), group.value(QStringLiteral("ProductID")));
    return entry;
}

QVariantList QvUpdateNotice::updateEntries(const QVariantMap &groups, const DisplayName &displayName,
                                           bool gameInstalled)
{
    QVariantList entries;
    for (const QVariant &value : groups)
        if (const QVariantMap group = value.toMap(); group.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool())
            entries.append(updateEntry(group, displayName));
    if (!gameInstalled) {
        QStringList addOnGroups;
        for (const QVariant &record : QvWoWAddOnSyncer::supportedAddOns())
            addOnGroups.append(record.toMap().value(QStringLiteral("groupcompname")).toString());
        entries.removeIf([&addOnGroups](const QVariant &entry) {
            return addOnGroups.contains(entry.toMap().value(QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME")).toString());
        });
    }
    return entries;
}

QString QvUpdateNotice::patchNote(const QVariantList &entries)
{
    QString note;
    for (const QVariant &value : entries) {
        const QVariantMap entry = value.toMap();
        const QString name = entry.value(QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME")).toString();
        const QString latest = entry.value(QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION")).toString();
        const QString format = QStringLiteral("%1 v%2 \n%3 \n\n");
        if (entry.contains(QStringLiteral("PELLUX_NEW_UPDATE_RELEASE_NOTES")))
            note += format.arg(name, latest, entry.value(QStringLiteral("PELLUX_NEW_UPDATE_RELEASE_NOTES")).toString());
        else if (name == QLatin1String(kSuiteName) || name.endsWith(QStringLiteral("Firmware")))
            note += format.arg(name, latest,
                               QStringLiteral(" - %1").arg(entry.value(QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG")).toString()));
    }
    if (note.isEmpty())
        note = QStringLiteral("Quorvik Velmora \n - ") + QLatin1String(kSuiteChangeLog);
    return note;
}

} // namespace qv::updater

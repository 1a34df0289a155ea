#pragma once
// The update notice's contents: one update entry per offered component group
// with a newer version, and the patch note over the entries. An add-on's
// group counts only while the game is installed. Stateless; any thread.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace qv::updater {

class QvUpdateNotice
{
public:
    // The display form of a group's "Name".
    using DisplayName = std::function<QString(const QString &)>;

    [[nodiscard]] static QVariantMap updateEntry(const QVariantMap &group, const DisplayName &displayName);
    // The entries of the groups (name -> group) whose "PELLUX_NEW_UPDATE_FLAG"
    // is set, in the groups' order; without the game, the entries named like
    // an add-on's "groupcompname" are dropped.
    [[nodiscard]] static QVariantList updateEntries(const QVariantMap &groups, const DisplayName &displayName,
                                                    bool gameInstalled);
    [[nodiscard]] static QString patchNote(const QVariantList &entries);
};

} // namespace qv::updater

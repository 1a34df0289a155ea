#pragma once
// What the uninstaller removes, in order: the original list of the suite's
// files for a machine that keeps its ".Devices" data and for one that does
// not, each entry with what this suite installs in its place (or why nothing),
// and the targets that only the root helper removes. Shared by the
// uninstaller and its root helper; any thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// One thing of ours to remove.
struct RemovalTarget
{
    QString key;        // the root helper's name for it; empty for the user's own
    QString path;       // where it is on this machine
    bool privileged() const { return !key.isEmpty(); }
};

// One entry of the original list.
struct RemovalEntry
{
    QString originalPath;            // as the original list names it
    QList<RemovalTarget> targets;    // empty: nothing of ours stands for it
    QString skipNote;                // why, when there is nothing
};

class QvRemovalTable
{
public:
    // ".Devices" in the shared-support folder (file or folder) keeps the
    // driver host and the shared-support folder's other data.
    static QString devicesMarker();
    static bool devicesPresent();

    // The main removal, in order.
    static QList<RemovalEntry> mainRemoval(bool devicesPresent);
    // Removed on the way to the restart: the uninstaller itself.
    static QList<RemovalEntry> restartRemoval();
    // The user units that are stopped and disabled first: the updater's and
    // the engine's, and the driver host's when it goes too.
    static QStringList userUnits(bool devicesPresent);
    // The folder whose entries with kPreferencesWord in their name go.
    static QString preferencesFolder();
    static QString preferencesWord(); // "quorvikhub"

    // The root helper's own list: its target for a key, nothing for a key it
    // does not know.
    static std::optional<RemovalTarget> privilegedTarget(const QString &key);
};

} // namespace qv

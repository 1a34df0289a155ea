#pragma once
// The device engine processes of this user that run outside the engine's user
// unit: found by their program (/proc/<pid>/exe is the installed engine) and
// their control group. Main thread of the relaunch tool.

#include <QList>
#include <QString>

namespace qv {

class QvEngineProcesses
{
public:
    QvEngineProcesses(QString engineProgram, QString unitName);

    // Ids of this user's processes running the engine program whose control
    // group is not the unit's.
    QList<long long> strays() const;
    // Sends SIGKILL to every stray and waits briefly for each to end; the
    // number of processes signalled.
    int forceQuitStrays() const;

private:
    bool ownedByUnit(const QString &procEntry) const;

    QString _engineProgram;
    QString _unitName;
};

} // namespace qv

#pragma once
// Removes one path and everything below it without ever following a symbolic
// link: a link is removed as a link, its target untouched, and the walk down
// a folder crosses neither links nor file systems. Any thread.

#include <QString>

namespace qv {

enum class RemovalOutcome { Removed, Absent, Failed };

struct RemovalResult
{
    RemovalOutcome outcome = RemovalOutcome::Failed;
    QString error; // why it failed
    bool ok() const { return outcome != RemovalOutcome::Failed; }
};

class QvSafeRemoval
{
public:
    enum class Parents {
        // Every folder above the path is opened without following links:
        // for removals as root inside folders that others may write.
        NoLinks,
        // The folder above is resolved first (the user's own home may lie
        // behind a link); below that, as NoLinks.
        Resolve,
    };

    [[nodiscard]] static RemovalResult remove(const QString &absolutePath, Parents parents);
};

} // namespace qv

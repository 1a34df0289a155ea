#pragma once
// Where the updater's bundle resources live: every resource file the updater
// reads (device tables, component list, menu, string table) is found here.
// Stateless; any thread.

#include <QString>

namespace qv::updater {

class QvUpdaterResources
{
public:
    // The resource folder in its fixed form, mapped by qv::Paths.
    static constexpr auto kFixedFolder = "/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources";

    // The mapped resource folder on this machine.
    [[nodiscard]] static QString folder();
    // A file of the resource folder; empty for a name that is not a plain
    // file name.
    [[nodiscard]] static QString path(const QString &fileName);
};

} // namespace qv::updater

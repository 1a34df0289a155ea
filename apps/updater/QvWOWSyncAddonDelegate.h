#pragma once
// What the game add-on syncer asks of the updater's hub. Main thread.
#include <QStringList>

#include <optional>

namespace qv::updater {

class QvWOWSyncAddonDelegate
{
public:
    virtual ~QvWOWSyncAddonDelegate() = default;

    // The decimal product ids of the connected products; none when no
    // product is connected.
    virtual std::optional<QStringList> productArrayPIDs() = 0;
};

} // namespace qv::updater

#pragma once
// What the game add-on syncer asks of the updater's hub. Main thread.
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvWOWSyncAddonDelegate
{
public:
    virtual ~QvWOWSyncAddonDelegate() = default;

    // The decimal product ids of the connected products; none when no
    // product is connected.
    virtual std::optional<QStringList> productArrayPIDs() = 0;

    // The add-on's cloud items: queued posts of the saved-variables item,
    // the tick item and the account item, and a queued removal.
    // postWoWAccountName answers 0 when it queued the post, 1 when there
    // was nothing to post.
    virtual void postLuaToPellux(const QVariantMap &) {}
    virtual void postAddonSyncTick(const QVariantMap &) {}
    virtual void removeAddOnFromPellux(const QVariantMap &) {}
    virtual int postWoWAccountName(const QVariantMap &) { return 1; }
    // Sends the add-on status to the configurator.
    virtual void callGetAddonStatus() {}
};

} // namespace qv::updater

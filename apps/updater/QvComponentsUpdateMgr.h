#pragma once
// The software component groups, installed and offered, as the updater core
// hands them the cloud's product replies. The component code implements it.
// Main thread.
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvComponentsUpdateMgr
{
public:
    virtual ~QvComponentsUpdateMgr() = default;

    // A product reply's "Contents": component name to component record.
    virtual void groupProductGetReply(const QVariantMap &contents) = 0;
    // Whether a new device waits for its first components.
    [[nodiscard]] virtual bool _newDeviceUpdatePending() const = 0;
    // The new device's downloads ({"Name", "DownloadURL"} each) with their
    // byte total; nothing when the reply has none for it.
    [[nodiscard]] virtual std::optional<QVariantList> getDownloadablesFromGetProduct(const QVariantMap &contents,
                                                                                   quint16 productId,
                                                                                   qint32 &totalBytes) = 0;
    virtual int getFWUpdates() = 0;
    // The offered groups, name -> group ("PELLUX_NEW_UPDATE_FLAG", "Name",
    // "Version", "PELLUX_NEW_UPDATE_LATEST_VERSION", "component", "ProductID").
    [[nodiscard]] virtual QVariantMap currentComponentGroups() const { return {}; }
    virtual void resetCurrentComponentGroup() = 0;
    // A product left: its firmware updates go from the offered list.
    virtual void removeDeviceFWInList(const QString &productName) = 0;
    // Holds a product the installed HID driver does not cover until the user
    // installs the new driver.
    virtual void addNewDeviceUpdate(const QVariantMap &newDevice, quint16 productId) = 0;
    virtual void set_newDeviceUpdatePending(bool pending) { (void)pending; }
    // Records the installed groups (after an installation).
    virtual void registerComponents() {}
};

} // namespace qv::updater

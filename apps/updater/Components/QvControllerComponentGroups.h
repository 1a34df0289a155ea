#pragma once
// The component groups as the main controller uses them: QvComponentGroups
// with the controller's connected products and update notice, the store's
// installed groups (registered from the core, plug-in and game add-on scans
// each time the installed view is asked for) and the device table's driver
// rule. Main thread.
#include "apps/updater/Components/QvComponentGroups.h"
#include "apps/updater/Components/QvComponentsUpdateMgrDelegate.h"

namespace qv::updater {

class QvUpdaterMainController;

class QvControllerComponentGroups final : public QvComponentsUpdateMgr, private QvComponentsUpdateMgrDelegate
{
public:
    explicit QvControllerComponentGroups(QvUpdaterMainController &controller);
    // With the component list and Application Support folder given.
    QvControllerComponentGroups(QvUpdaterMainController &controller, QvComponentGroups::Places places);

    [[nodiscard]] QvComponentGroups &groups() { return _groups; }
    // Records the installed groups in the store.
    void registerComponents() override;
    // A copy of the stored installed group of that name; none when the store
    // has no such group.
    [[nodiscard]] std::optional<QVariantMap> existingGroupComponentsDict(const QString &groupName) const;
    // Records the game add-ons of the known products whose table of contents
    // is installed (in the package store, else in the game's folder) as
    // groups of their own; the result of the last store call, 0 when none.
    int registerWOWAddOnComponents();
    [[nodiscard]] QVariantMap currentComponentGroups() const override { return _groups.currentComponentGroups(); }
    void set_newDeviceUpdatePending(bool pending) override { _groups.set_newDeviceUpdatePending(pending); }

    void groupProductGetReply(const QVariantMap &contents) override { _groups.groupProductGetReply(contents); }
    [[nodiscard]] bool _newDeviceUpdatePending() const override { return _groups._newDeviceUpdatePending(); }
    [[nodiscard]] std::optional<QVariantList> getDownloadablesFromGetProduct(const QVariantMap &contents,
                                                                           quint16 productId,
                                                                           qint32 &totalBytes) override
    {
        return _groups.getDownloadablesFromGetProduct(contents, productId, totalBytes);
    }
    int getFWUpdates() override { return _groups.getFWUpdates(); }
    void resetCurrentComponentGroup() override { _groups.resetCurrentComponentGroup(); }
    void removeDeviceFWInList(const QString &productName) override { _groups.removeDeviceFWInList(productName); }
    void addNewDeviceUpdate(const QVariantMap &newDevice, quint16 productId) override
    {
        _groups.addNewDeviceUpdate(newDevice, productId);
    }

private:
    QVariantList getInstalledGroupVersion() override;
    bool checkifconnected(const QString &productName) override;
    void notifyUIForSWUpdates() override;
    QVariantMap supportedAddOnsBasedOnConnectedProducts() override;
    bool checkifconnectedUsingBluetooth(const QString &productName) override;
    bool skipQuorvikHIDInstallForPID(quint16 productId) override;

    QvUpdaterMainController &_controller;
    QvComponentGroups _groups;
};

} // namespace qv::updater

#pragma once
// The installed and offered component groups of the suite: the core scan of
// the component list, the plug-in scan, the grouping of the cloud's product
// replies, their comparison, the firmware entries of connected devices and
// the new-device download list. Main thread.
#include "apps/updater/QvComponentsUpdateMgr.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvComponentsUpdateMgrDelegate;

class QvComponentGroups final : public QvComponentsUpdateMgr
{
public:
    // The component list and the user's Application Support folder default
    // to the program's own; tests give their own.
    struct Places
    {
        QString componentList;          // the "QvComponentList" property list
        QString applicationSupport;     // holds Quorvik/PlugIns and Quorvik/.Extras
    };

    explicit QvComponentGroups(QvComponentsUpdateMgrDelegate *delegate);
    QvComponentGroups(QvComponentsUpdateMgrDelegate *delegate, Places places);

    // Installed view.
    [[nodiscard]] QVariantMap registerCoreComponentsInstalled();
    [[nodiscard]] QVariantList createQuorvikVelmoraCoreArray();
    [[nodiscard]] QVariantMap getCoreComponentsDictPathAndName() const;
    [[nodiscard]] QVariantList registerProductPluginGroups() const;
    [[nodiscard]] bool isACoreComponent(const QString &name) const;
    [[nodiscard]] QString installedVelmoraVersion() const { return _installedVelmoraVersion; }

    // Offered view.
    void groupProductGetReply(const QVariantMap &contents) override;
    void compareServerPackagesAndInstalled();
    int getFWUpdates() override;
    void removeDeviceFWInList(const QString &productName) override;
    [[nodiscard]] QVariantMap currentComponentGroups() const override { return _componentGroup; }
    void resetCurrentComponentGroup() override;

    // New devices.
    [[nodiscard]] bool _newDeviceUpdatePending() const override { return _pending; }
    void set_newDeviceUpdatePending(bool pending) { _pending = pending; }
    void addNewDeviceUpdate(const QVariantMap &newDevice, quint16 productId) override;
    [[nodiscard]] std::optional<QVariantList> getDownloadablesFromGetProduct(const QVariantMap &contents,
                                                                           quint16 productId,
                                                                           qint32 &totalBytes) override;

private:
    [[nodiscard]] static QVariantMap offeredComponent(const QVariantMap &module);
    [[nodiscard]] QString groupNameForModule(const QString &key, const QVariantMap &contents,
                                             QString *version, const QVariantMap &record) const;

    QvComponentsUpdateMgrDelegate *_delegate;
    Places _places;
    QVariantMap _componentGroup;
    QVariantMap _newDeviceUpdateInfo;
    QString _installedVelmoraVersion;
    bool _pending = false;
};

} // namespace qv::updater

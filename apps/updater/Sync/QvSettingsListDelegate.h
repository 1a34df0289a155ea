#pragma once
// What the settings-list interpreter asks of its owner: the highest cloud
// timestamp, the offline-data question, the calibration write and the names
// of the status menu. Main thread.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvSettingsListDelegate
{
public:
    virtual ~QvSettingsListDelegate() = default;

    [[nodiscard]] virtual double currentTimeStamp() = 0;
    virtual void assingCurrentTimeStamp(double timestamp) = 0;
    [[nodiscard]] virtual bool hasOfflineData() = 0;
    // {"Data", "ProductName"} stored as a calibration.
    virtual void postManualCalibrationData(const QVariantMap &calibration, const QString &device) = 0;
    // The status menu's name of a product id (empty when unknown), and of a store name.
    [[nodiscard]] virtual QString displayNameForPID(int productId) = 0;
    [[nodiscard]] virtual QString displayNameForDevice(const QString &device) = 0;

    // The game add-ons whose items a list may hold: the local ones, the
    // older ones to carry over, and every supported one.
    [[nodiscard]] virtual QVariantList localAddOns() { return {}; }
    [[nodiscard]] virtual QVariantList toMigrateAddOns() { return {}; }
    [[nodiscard]] virtual QVariantList supportedAddOns() { return {}; }
    virtual void addToLocalAddOns(const QVariantMap &) {}
    virtual void addToMigrateAddOns(const QVariantMap &) {}
    virtual void updateAddOnDataWithAddOn(const QVariantMap &) {}
    virtual void updateAddOnWithMigrateAddOn(const QVariantMap &) {}
    // An updater message to the configurator.
    virtual void postPelluxUIResponse(int, const QVariantMap &) {}
};

} // namespace qv::updater

#pragma once
// The settings-list side's readers of cloud documents (macros, also those
// kept as offline data, inter-device functions, calibration lists and
// profiles: pure, any thread) and the interpreter that turns a settings
// list into structured items and keeps the in-memory picture of the user's
// settings (QvSettingListPellux+Containers.cpp). The containers have no lock:
// every use runs on the main thread; the pull controller moves other
// threads' changes there.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvSettingsListDelegate;

class QvSettingListPellux
{
public:
    // Without an "EventList" the result has no "event".
    [[nodiscard]] static QVariantMap parseXMLDataToMacroDict(const QString &xml);
    [[nodiscard]] static QVariantMap parseXMLDataToInterDeviceDict(const QString &xml);
    [[nodiscard]] static QVariantMap convertCalibrationXMLToDict(const QString &xml);
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml);
    // A new name of "<UUID>.xml" gives the profile that UUID.
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml, const QString &newName);

    QvSettingListPellux() = default;
    // menuTemplate: the status menu's "menu.plist" (empty when missing).
    explicit QvSettingListPellux(QvSettingsListDelegate *delegate, QString menuTemplatePath = {});

    // Structures the reply's "Contents" by the product's kind; 0 always.
    int interPretPelluxData(const QVariantMap &reply, const QString &product, bool isProfile);
    // Ties the custom lighting effects of the product's profiles to their tiers.
    void fixPelluxProfileDataWithRGBLayers(const QVariantMap &rgb, const QString &product);
    // The product's quick-access list: one entry per item, key order.
    int createSettingListArray(const QVariantMap &items, const QString &product);
    [[nodiscard]] QVariantMap structuredDictForContentsKeyofMacro(const QVariantMap &contents);
    [[nodiscard]] QVariantMap structuredDictForContentsKeyofInterDevice(const QVariantMap &contents);
    [[nodiscard]] QVariantMap structuredDictForContentsKeyofProfile(const QVariantMap &contents, const QString &product);
    [[nodiscard]] QVariantMap structuredDictForCalibrationMatData(const QVariantMap &contents, const QString &product);

    // Store changes: 2 when items is empty, else 0.
    int addUpdateAllSettingsDictFromCD(const QVariantMap &items, const QString &device);
    int deleteAllSettingsDictFromCD(const QVariantMap &items, const QString &device);
    void resetDataSyncContainer();
    // {"Device Product ID", "Device String"}: parked when the user has offline data.
    void removeDeviceInContainerWithDict(const QVariantMap &device);
    void removeDeviceInContainer(const QString &device);
    int backOfflineToAllSettingsDict(const QString &productId);
    [[nodiscard]] QVariantMap isOfflineDataExist(quint16 productId) const;
    int backLocalToAllSettings(const QVariantMap &devices);

    // The status menu's entries, keyed by the product id as text.
    [[nodiscard]] QVariantMap formedPerDevicesProfilePlusActiveDict();
    [[nodiscard]] QVariantMap getProfileDict(const QString &uuid, const QString &device) const;
    int switchProfileToActive(const QString &uuid, const QString &device);
    int switchProfileToInactive(const QString &uuid, const QString &device);
    int setActiveProfile(const QString &uuid, const QString &productId);
    [[nodiscard]] QString activeProfileUUIDForDevicePIDString(const QString &productId) const;

    // The game add-on's items (QvSettingListPellux+AddOns.cpp): the listed
    // tick, account and saved-variables items fill the first add-on they
    // belong to, which goes to the delegate.
    void readAddOnStatus(const QVariantMap &reply);
    // Operation 4 to the configurator with every local add-on.
    void postAddOnStatusInfo();
    [[nodiscard]] const QVariantMap &addOnSettings() const { return _addOnSettings; }

    [[nodiscard]] const QVariantMap &allSettingsDictionary() const { return _allSettingsDictionary; }
    [[nodiscard]] QVariantList settingListQuickAccess(const QString &product) const
    {
        return _settingListQuickAccess.value(product).toList();
    }

private:
    void raiseTimestamp(const QVariant &saveTimestamp);
    int switchProfile(const QString &uuid, const QString &device, bool active);
    void loadMenuTemplate();

    QvSettingsListDelegate *_delegate = nullptr;
    QString _menuTemplatePath;
    QVariantMap _allSettingsDictionary;
    QVariantMap _settingListQuickAccess;
    QVariantMap _profilesPerDevicesDict;
    QVariantMap _offlineSettingsDict;
    QVariantMap _statusMenuTemplateDict;
    QVariantMap _addOnSettings;
};

} // namespace qv::updater

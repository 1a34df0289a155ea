#pragma once
// The updater's knowledge of the maker's products, from three property lists
// among its resources: the device table "devicelist.plist", the layer table
// "prismel-layer-compatibility.plist" and the name-exclusion list
// "names-manipulation-excluded-devices.plist". Answers records by product id
// or name, the product-name forms and the driver, edition and layer flags.
// Loaded once at construction and only read afterwards, so any thread may ask.
// A missing or unreadable table is empty and every lookup on it gives nil/NO.
//
// Dictionaries are enumerated in key order, so "the first type that has a
// product" is the first in that order.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvDeviceInfo
{
public:
    // The instance over the updater's resource folder, made once.
    static const QvDeviceInfo &sharedDeviceInfo();
    // Tables read from the given folder.
    explicit QvDeviceInfo(const QString &resourceFolder);

    // The three product-name forms; the display and store forms consult the
    // shared instance's exclusion list. A null name gives a null result.
    [[nodiscard]] static QString displayProductName(const QString &name);
    [[nodiscard]] static QString internalProductName(const QString &name);
    [[nodiscard]] static QString coreDataProductName(const QString &name);

    // A copy of the product's record with "name", "pid", "type", "bPID" and
    // the flag defaults set; empty when unknown.
    [[nodiscard]] QVariantMap infoForPID(qint64 pid) const;
    [[nodiscard]] QVariantMap infoForProductName(const QString &name) const;

    [[nodiscard]] QString getPIDForProductName(const QString &name) const;
    [[nodiscard]] QString getDeviceTypeForProductName(const QString &name) const;
    [[nodiscard]] QString getDeviceTypeForPID(qint64 pid) const;
    [[nodiscard]] QVariant getPairedPIDForPID(qint64 pid) const;     // as stored
    [[nodiscard]] QVariant getRelatedDeviceForPID(qint64 pid) const; // as stored
    [[nodiscard]] QString newNameForProductName(const QString &name) const;
    [[nodiscard]] bool skipQuorvikHIDInstallForPID(qint64 pid) const;
    [[nodiscard]] bool isLightingsOnlyDevice(qint64 pid) const;
    [[nodiscard]] bool isEditionSupported(qint64 editionID, qint64 pid) const;

    // Names of a product in one of its editions; an edition counts only
    // where its record is a non-empty dictionary.
    [[nodiscard]] QString getDisplayNameForPID(qint64 pid, qint64 editionID) const;
    [[nodiscard]] QString getInternalNameForPID(qint64 pid, qint64 editionID) const;
    [[nodiscard]] QString getCoreDataNameForPID(qint64 pid, qint64 editionID) const;
    [[nodiscard]] QString getNameToUseForUpdateForPID(qint64 pid, qint64 editionID) const;

    // Whether lighting layers of fromDevice may go to device, and whether the
    // layer version check between them is waived. Product ids are compared
    // whole, so a key may name several ids ("20,21").
    [[nodiscard]] bool deviceShouldAcceptLayersFromDevice(qint64 device, qint64 fromDevice) const;
    [[nodiscard]] bool deviceShouldExcemptLayerVersionCheckFromDevice(qint64 device, qint64 fromDevice) const;

    [[nodiscard]] bool isThisNamesManipulationExcludedDevice(const QString &name) const;
    // Whether the product needs the HID driver: NO for unknown products and
    // for headsets, microphones, mouse mats and hubs.
    [[nodiscard]] bool isDeviceRequiredDriverSupport(qint64 pid) const;

private:
    struct Found
    {
        bool known = false;
        QVariantMap record; // as stored
        QString type;
    };
    Found findPID(qint64 pid) const;
    // The source record's text under key (the edition's record where it
    // counts), else the product's "name"; nullopt for an unknown product.
    std::optional<QString> editionName(qint64 pid, qint64 editionID, QLatin1String key) const;
    QVariantMap editionRecord(const QVariantMap &record, qint64 editionID) const;
    bool layerListAnswer(const QString &listKey, qint64 device, qint64 fromDevice) const;
    QString displayForm(const QString &name) const;
    QString storeForm(const QString &name) const;

    QVariantMap _qvDevicesData;
    QVariantMap _qvImportDevicesData;
    QStringList _namesManipulationExcludedDevices;
};

} // namespace qv::updater

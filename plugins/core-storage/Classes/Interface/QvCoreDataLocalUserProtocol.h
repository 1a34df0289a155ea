#pragma once
// The service object of the offline local user: its devices and their
// calibration lists. Writes hold the store's context lock; nothing is
// announced to other processes. Results are CoreDataResultCode values.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvCoreDataLocalUserProtocol
{
public:
    virtual ~QvCoreDataLocalUserProtocol() = default;

    virtual QString username() const = 0;
    // The details of every device of the local user; none when it has none.
    virtual std::optional<QVariantList> devices() = 0;
    virtual std::optional<QVariantMap> deviceWithName(const QString &deviceName) = 0;
    // 0; 3 invalid object, no details or no name; 6 not exactly one device.
    [[nodiscard]] virtual int updateDeviceWithName(const QString &deviceName, const QVariant &details) = 0;
    // 0; 5 invalid object or no "DeviceName"; 4 exists; 6 no local user record.
    [[nodiscard]] virtual int addDevice(const QVariant &details) = 0;
    // 0; 5 invalid object or no name; 6 not found.
    [[nodiscard]] virtual int removeDeviceWithName(const QString &deviceName) = 0;
    virtual std::optional<QVariantMap> calibrationListForDevice(const QString &deviceName) = 0;
    // Updates the device's list, or makes it: 0; 3 invalid object, no
    // details, no name or no such device.
    [[nodiscard]] virtual int updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName) = 0;
    // True while the local user record of the bound name exists; looks it up.
    virtual bool isValid() = 0;
};

} // namespace qv

#pragma once
// The engine's wrapper of one linked Bluetooth LE peripheral: discovers the
// maker's service, device information and battery, reads the PnP ID for the
// product id, and routes value and write callbacks to the waiting
// characteristics. Callbacks arrive on the central's queue.

#include "engine/devices/QvBLECharacteristic.h"

#include "platform/ble/BLECentral.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QvBLEDevice final : public qv::BLEPeripheralDelegate, public std::enable_shared_from_this<QvBLEDevice>
{
    struct Passkey
    {
    };

public:
    static constexpr char kVendorService[] = "52401523-f97c-7f90-0e7f-6c6f4e36db1c";
    static constexpr char kVendorWriteCharacteristic[] = "52401524-f97c-7f90-0e7f-6c6f4e36db1c";
    static constexpr char kVendorReadCharacteristic[] = "52401525-f97c-7f90-0e7f-6c6f4e36db1c";
    static constexpr char kDeviceInformationService[] = "180a";
    static constexpr char kFirmwareRevisionCharacteristic[] = "2a26";
    static constexpr char kManufacturerNameCharacteristic[] = "2a29";
    static constexpr char kPnPIDCharacteristic[] = "2a50";
    static constexpr char kBatteryService[] = "180f";
    static constexpr char kBatteryLevelCharacteristic[] = "2a19";
    static constexpr char kUnknownDeviceID[] = "XXXXXXXXXXXX";

    using ServicesBlock = std::function<void(bool success)>;
    using DeviceIDBlock = std::function<void(bool success, const QString &productID)>;

    // initWithPeripheral:andCentral: becomes the peripheral's delegate.
    [[nodiscard]] static std::shared_ptr<QvBLEDevice> initWithPeripheral(const QString &peripheral,
                                                                         qv::BLECentral &central);
    QvBLEDevice(Passkey, const QString &peripheral, qv::BLECentral &central);

    void discoverServicesWithBlock(ServicesBlock block);
    void getDeviceIDWithBlock(DeviceIDBlock block);

    [[nodiscard]] std::shared_ptr<QvBLECharacteristic> deviceReadCharacteristic() const;
    [[nodiscard]] std::shared_ptr<QvBLECharacteristic> deviceWriteCharacteristic() const;
    [[nodiscard]] std::shared_ptr<QvBLECharacteristic> deviceBatteryCharacteristic() const;
    [[nodiscard]] std::shared_ptr<QvBLECharacteristic> characteristic(const QString &service,
                                                                      const QString &uuid) const;

    // Peripheral callbacks.
    void didDiscoverServices(const QString &error) override;
    void didDiscoverCharacteristicsForService(const QString &service, const QString &error) override;
    void didUpdateValueForCharacteristic(const QString &service, const QString &characteristic,
                                         const QString &error) override;
    void didWriteValueForCharacteristic(const QString &service, const QString &characteristic,
                                        const QString &error) override;
    void didUpdateNotificationStateForCharacteristic(const QString &service, const QString &characteristic,
                                                     const QString &error) override;

    [[nodiscard]] const QString &peripheral() const { return _peripheral; }
    [[nodiscard]] QString manufacturer() const;
    [[nodiscard]] QString hwVersion() const;
    [[nodiscard]] QString fwVersion() const;
    [[nodiscard]] QString deviceID() const;
    [[nodiscard]] bool isConnectionCanceled() const;
    void setConnectionCanceled(bool canceled);

private:
    std::shared_ptr<QvBLECharacteristic> lookUp(const char *service, const char *uuid) const;

    mutable std::mutex _lock;
    QMap<QString, QMap<QString, std::shared_ptr<QvBLECharacteristic>>> _characteristics;
    quint8 _servicesRequested = 0;
    ServicesBlock _servicesDiscoveryBlock;
    const QString _peripheral;
    qv::BLECentral &_central;
    QString _manufacturer = QStringLiteral("Quorvik");
    QString _hwVersion = QStringLiteral("00");
    QString _fwVersion = QStringLiteral("00.00.00");
    QString _deviceID = QLatin1String(kUnknownDeviceID);
    bool _connectionCanceled = false;
};

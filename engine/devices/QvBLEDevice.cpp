#include "engine/devices/QvBLEDevice.h"

#include "platform/ble/BLEUuid.h"

#include <QtEndian>

namespace {
constexpr int kPnPIDLength = 7;
} // namespace

std::shared_ptr<QvBLEDevice> QvBLEDevice::initWithPeripheral(const QString &peripheral, qv::BLECentral &central)
{
    auto device = std::make_shared<QvBLEDevice>(Passkey {}, peripheral, central);
    central.setPeripheralDelegate(peripheral, device);
    return device;
}

QvBLEDevice::QvBLEDevice(Passkey, const QString &peripheral, qv::BLECentral &central)
    : _peripheral(peripheral), _central(central)
{
}

void QvBLEDevice::discoverServicesWithBlock(ServicesBlock block)
{
    {
        std::lock_guard guard(_lock);
        _servicesDiscoveryBlock = std::move(block);
    }
    _central.discoverServices(_peripheral, {QLatin1String(kDeviceInformationService), QLatin1String(kVendorService),
                                            QLatin1String(kBatteryService)});
}

void QvBLEDevice::didDiscoverServices(const QString &error)
{
    Q_UNUSED(error); // what was found is used
    struct Wanted
    {
        const char *service;
        QStringList characteristics;
    };
    const Wanted wanted[] = {
        {kVendorService, {QLatin1String(kVendorWriteCharacteristic), QLatin1String(kVendorReadCharacteristic)}},
        {kDeviceInformationService,
         {QLatin1String(kFirmwareRevisionCharacteristic), QLatin1String(kManufacturerNameCharacteristic),
          QLatin1String(kPnPIDCharacteristic)}},
        {kBatteryService, {QLatin1String(kBatteryLevelCharacteristic)}},
    };
    const QStringList services = _central.services(_peripheral);
    for (const QString &service : services) {
        const QString key = qv::BLEUuid::stringRepresentation(service);
        for (const Wanted &w : wanted) {
            if (key != qv::BLEUuid::stringRepresentation(QLatin1String(w.service)))
                continue;
            {
                std::lock_guard guard(_lock);
                ++_servicesRequested;
            }
            _central.discoverCharacteristics(_peripheral, service, w.characteristics);
        }
    }
}

void QvBLEDevice::didDiscoverCharacteristicsForService(const QString &service, const QString &error)
{
    Q_UNUSED(error);
    QMap<QString, std::shared_ptr<QvBLECharacteristic>> map;
    for (const QString &uuid : _central.characteristics(_peripheral, service))
        map.insert(qv::BLEUuid::stringRepresentation(uuid),
                   QvBLECharacteristic::characteristicWithCharacteristic({&_central, _peripheral, service, uuid}));
    bool last = false;
    {
        std::lock_guard guard(_lock);
        if (!map.isEmpty())
            _characteristics.insert(qv::BLEUuid::stringRepresentation(service), map);
        if (_servicesRequested > 0) {
            last = _servicesRequested == 1;
            --_servicesRequested;
        }
    }
    if (!last)
        return;
    std::weak_ptr<QvBLEDevice> weak = weak_from_this();
    getDeviceIDWithBlock([weak](bool, const QString &) {
        const std::shared_ptr<QvBLEDevice> self = weak.lock();
        if (!self)
            return;
        ServicesBlock block;
        {
            std::lock_guard guard(self->_lock);
            block = self->_servicesDiscoveryBlock;
        }
        if (block)
            block(true);
    });
}

void QvBLEDevice::getDeviceIDWithBlock(DeviceIDBlock block)
{
    {
        std::lock_guard guard(_lock);
        if (_deviceID != QLatin1String(kUnknownDeviceID))
            return;
    }
    const std::shared_ptr<QvBLECharacteristic> pnp = lookUp(kDeviceInformationService, kPnPIDCharacteristic);
    if (!pnp) {
        // No PnP ID: the link is left to the connect time-out.
        return;
    }
    std::weak_ptr<QvBLEDevice> weak = weak_from_this();
    pnp->readValueWithBlock([weak, block](const QByteArray &value, const QString &error) {
        const std::shared_ptr<QvBLEDevice> self = weak.lock();
        // A value too short for the layout counts as none.
        if (!self || !error.isEmpty() || value.size() < kPnPIDLength) {
            if (block)
                block(false, {});
            return;
        }
        const auto *bytes = reinterpret_cast<const uchar *>(value.constData());
        QString deviceID;
        {
            std::lock_guard guard(self->_lock);
            self->_deviceID = QString::number(qFromLittleEndian<quint16>(bytes + 3));
            self->_hwVersion = QString::number(qFromLittleEndian<quint16>(bytes + 5));
            deviceID = self->_deviceID;
        }
        if (block)
            block(true, deviceID);
    });
}

std::shared_ptr<QvBLECharacteristic> QvBLEDevice::characteristic(const QString &service, const QString &uuid) const
{
    std::lock_guard guard(_lock);
    const auto s = _characteristics.constFind(service);
    if (s == _characteristics.cend())
        return nullptr;
    return s->value(uuid);
}

std::shared_ptr<QvBLECharacteristic> QvBLEDevice::lookUp(const char *service, const char *uuid) const
{
    const QString s = QLatin1String(service);
    const QString c = QLatin1String(uuid);
    if (auto found = characteristic(s, c))
        return found;
    return characteristic(s.toUpper(), c.toUpper());
}

std::shared_ptr<QvBLECharacteristic> QvBLEDevice::deviceReadCharacteristic() const
{
    return lookUp(kVendorService, kVendorReadCharacteristic);
}

std::shared_ptr<QvBLECharacteristic> QvBLEDevice::deviceWriteCharacteristic() const
{
    return lookUp(kVendorService, kVendorWriteCharacteristic);
}

std::shared_ptr<QvBLECharacteristic> QvBLEDevice::deviceBatteryCharacteristic() const
{
    return lookUp(kBatteryService, kBatteryLevelCharacteristic);
}

void QvBLEDevice::didUpdateValueForCharacteristic(const QString &service, const QString &characteristic,
                                                  const QString &error)
{
    if (const auto wrapper = this->characteristic(qv::BLEUuid::stringRepresentation(service),
                                                  qv::BLEUuid::stringRepresentation(characteristic)))
        wrapper->doReadBlockWithError(error);
}

void QvBLEDevice::didWriteValueForCharacteristic(const QString &service, const QString &characteristic,
                                                 const QString &error)
{
    if (const auto wrapper = this->characteristic(qv::BLEUuid::stringRepresentation(service),
                                                  qv::BLEUuid::stringRepresentation(characteristic)))
        wrapper->doWriteBlockWithError(error);
}

void QvBLEDevice::didUpdateNotificationStateForCharacteristic(const QString &, const QString &, const QString &) {}

QString QvBLEDevice::manufacturer() const
{
    std::lock_guard guard(_lock);
    return _manufacturer;
}

QString QvBLEDevice::hwVersion() const
{
    std::lock_guard guard(_lock);
    return _hwVersion;
}

QString QvBLEDevice::fwVersion() const
{
    std::lock_guard guard(_lock);
    return _fwVersion;
}

QString QvBLEDevice::deviceID() const
{
    std::lock_guard guard(_lock);
    return _deviceID;
}

bool QvBLEDevice::isConnectionCanceled() const
{
    std::lock_guard guard(_lock);
    return _connectionCanceled;
}

void QvBLEDevice::setConnectionCanceled(bool canceled)
{
    std::lock_guard guard(_lock);
    _connectionCanceled = canceled;
}

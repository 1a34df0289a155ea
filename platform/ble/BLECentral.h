#pragma once
// The Bluetooth LE central as the engine uses it: radio state, scanning for a
// service, connecting peripherals by identity, discovering services and
// characteristics, reads, writes with response and notifications. Calls may
// come from any thread; every callback is delivered on the queue given to
// setDelegate. An error is a text; an empty one means none.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qv {

class SerialQueue;

enum class BLECentralState : int {
    Unknown = 0,
    Resetting = 1,
    Unsupported = 2, // also: no adapter
    Unauthorized = 3,
    PoweredOff = 4,
    PoweredOn = 5,
};

enum class BLEPeripheralState : int { Disconnected = 0, Connecting = 1, Connected = 2 };

class BLECentralDelegate
{
public:
    virtual ~BLECentralDelegate() = default;
    virtual void centralManagerDidUpdateState(BLECentralState state) = 0;
    virtual void didDiscoverPeripheral(const QString &identity) = 0;
    virtual void didConnectPeripheral(const QString &identity) = 0;
    virtual void didFailToConnectPeripheral(const QString &identity, const QString &error) = 0;
    virtual void didDisconnectPeripheral(const QString &identity, const QString &error) = 0;
};

// One linked peripheral's callbacks (UUIDs as the peripheral reports them).
class BLEPeripheralDelegate
{
public:
    virtual ~BLEPeripheralDelegate() = default;
    virtual void didDiscoverServices(const QString &error) = 0;
    virtual void didDiscoverCharacteristicsForService(const QString &service, const QString &error) = 0;
    virtual void didUpdateValueForCharacteristic(const QString &service, const QString &characteristic,
                                                 const QString &error) = 0;
    virtual void didWriteValueForCharacteristic(const QString &service, const QString &characteristic,
                                                const QString &error) = 0;
    virtual void didUpdateNotificationStateForCharacteristic(const QString &service, const QString &characteristic,
                                                             const QString &error) = 0;
};

class BLECentral
{
public:
    virtual ~BLECentral() = default;

    // Callbacks go to the delegate on the queue; nullptr stops them. Once it
    // returns with nullptr, no new callback is started.
    virtual void setDelegate(BLECentralDelegate *delegate, SerialQueue *queue) = 0;
    [[nodiscard]] virtual BLECentralState state() const = 0;

    virtual void scanForPeripheralsWithService(const QString &service) = 0;
    virtual void stopScan() = 0;
    // Peripherals the system holds connected that carry the service.
    [[nodiscard]] virtual QStringList retrieveConnectedPeripheralsWithService(const QString &service) = 0;
    // Whether the system knows a peripheral by that identity.
    [[nodiscard]] virtual bool retrievePeripheral(const QString &identity) = 0;
    [[nodiscard]] virtual QString peripheralName(const QString &identity) const = 0;
    [[nodiscard]] virtual BLEPeripheralState peripheralState(const QString &identity) const = 0;
    // Paired or bonded with this host.
    [[nodiscard]] virtual bool isPeripheralPaired(const QString &identity) const = 0;
    virtual void connectPeripheral(const QString &identity) = 0;
    virtual void cancelPeripheralConnection(const QString &identity) = 0;

    // Peripheral side; the delegate is held weakly.
    virtual void setPeripheralDelegate(const QString &identity, std::weak_ptr<BLEPeripheralDelegate> delegate) = 0;
    virtual void discoverServices(const QString &identity, const QStringList &services) = 0;
    [[nodiscard]] virtual QStringList services(const QString &identity) const = 0;
    virtual void discoverCharacteristics(const QString &identity, const QString &service,
                                         const QStringList &characteristics) = 0;
    [[nodiscard]] virtual QStringList characteristics(const QString &identity, const QString &service) const = 0;
    virtual void readValue(const QString &identity, const QString &service, const QString &characteristic) = 0;
    virtual void writeValueWithResponse(const QString &identity, const QString &service,
                                        const QString &characteristic, const QByteArray &value) = 0;
    virtual void setNotifyValue(const QString &identity, const QString &service, const QString &characteristic,
                                bool on) = 0;
    [[nodiscard]] virtual QByteArray value(const QString &identity, const QString &service,
                                           const QString &characteristic) const = 0;
    [[nodiscard]] virtual bool isNotifying(const QString &identity, const QString &service,
                                           const QString &characteristic) const = 0;
};

} // namespace qv

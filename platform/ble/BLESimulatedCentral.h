#pragma once
// A Bluetooth LE central with peripherals that tests create. The radio is
// switched by setPoweredOn; a connect while the radio is off stays pending.
// Callbacks run on the delegate's queue, in the order they were caused.

#include "platform/ble/BLECentral.h"

#include <QList>
#include <QMap>

#include <functional>
#include <memory>
#include <mutex>

namespace qv {

struct BLESimulatedService
{
    QString uuid;
    QMap<QString, QByteArray> characteristics; // UUID -> value
};

struct BLESimulatedPeripheral
{
    static constexpr char kVendorService[] = "52401523-f97c-7f90-0e7f-6c6f4e36db1c";
    static constexpr char kVendorWrite[] = "52401524-f97c-7f90-0e7f-6c6f4e36db1c";
    static constexpr char kVendorRead[] = "52401525-f97c-7f90-0e7f-6c6f4e36db1c";

    QString identity;
    QString name;
    bool paired = true;
    bool advertising = true;
    bool heldConnectedBySystem = false;
    QList<BLESimulatedService> services;
    // Answer to a write on the vendor write characteristic: sent as a value
    // update of the vendor read characteristic when not empty.
    std::function<QByteArray(const QByteArray &written)> answer;

    // The maker's service, device information (with the PnP ID) and battery.
    [[nodiscard]] static BLESimulatedPeripheral makerDevice(const QString &identity, const QString &name,
                                                            const QByteArray &pnpID, bool paired = true);
};

class BLESimulatedCentral final : public BLECentral
{
public:
    explicit BLESimulatedCentral(BLECentralState initialState = BLECentralState::PoweredOn);
    ~BLESimulatedCentral() override;

    // Test controls.
    void setPoweredOn(bool on); // off drops every link with an error
    void addPeripheral(const BLESimulatedPeripheral &peripheral);
    void setConnectFails(const QString &identity, bool fails);
    // While held, connects stay pending (connecting) until released.
    void holdConnects(bool hold);
    // The peripheral drops the link (error empty: a clean disconnect).
    void dropLink(const QString &identity, const QString &error);
    [[nodiscard]] QList<QByteArray> writes(const QString &identity) const;
    [[nodiscard]] int connectRequests(const QString &identity) const;
    [[nodiscard]] int cancelRequests(const QString &identity) const;
    [[nodiscard]] bool isScanning() const;
    // A value update of a notifying characteristic.
    void notify(const QString &identity, const QString &service, const QString &characteristic,
                const QByteArray &value);

    void setDelegate(BLECentralDelegate *delegate, SerialQueue *queue) override;
    [[nodiscard]] BLECentralState state() const override;
    void scanForPeripheralsWithService(const QString &service) override;
    void stopScan() override;
    [[nodiscard]] QStringList retrieveConnectedPeripheralsWithService(const QString &service) override;
    [[nodiscard]] bool retrievePeripheral(const QString &identity) override;
    [[nodiscard]] QString peripheralName(const QString &identity) const override;
    [[nodiscard]] BLEPeripheralState peripheralState(const QString &identity) const override;
    [[nodiscard]] bool isPeripheralPaired(const QString &identity) const override;
    void connectPeripheral(const QString &identity) override;
    void cancelPeripheralConnection(const QString &identity) override;
    void setPeripheralDelegate(const QString &identity, std::weak_ptr<BLEPeripheralDelegate> delegate) override;
    void discoverServices(const QString &identity, const QStringList &services) override;
    [[nodiscard]] QStringList services(const QString &identity) const override;
    void discoverCharacteristics(const QString &identity, const QString &service,
                                 const QStringList &characteristics) override;
    [[nodiscard]] QStringList characteristics(const QString &identity, const QString &service) const override;
    void readValue(const QString &identity, const QString &service, const QString &characteristic) override;
    void writeValueWithResponse(const QString &identity, const QString &service, const QString &characteristic,
                                const QByteArray &value) override;
    void setNotifyValue(const QString &identity, const QString &service, const QString &characteristic,
                        bool on) override;
    [[nodiscard]] QByteArray value(const QString &identity, const QString &service,
                                   const QString &characteristic) const override;
    [[nodiscard]] bool isNotifying(const QString &identity, const QString &service,
                                   const QString &characteristic) const override;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

} // namespace qv

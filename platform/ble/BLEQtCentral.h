#pragma once
// The Bluetooth LE central over Qt Bluetooth (BlueZ). Qt's objects live on a
// thread of this central's own; the calls hand work to it and the answers go
// to the delegate's queue. A machine without an adapter reports the state
// Unsupported and every connect fails. The identity of a peripheral is a
// UUID derived from its address, so it is the same at every start.

#include "platform/ble/BLECentral.h"

#include <memory>

namespace qv {

class BLEQtCentral final : public BLECentral
{
public:
    BLEQtCentral();
    ~BLEQtCentral() override;
    BLEQtCentral(const BLEQtCentral &) = delete;
    BLEQtCentral &operator=(const BLEQtCentral &) = delete;

    // Whether an adapter was found at creation.
    [[nodiscard]] bool hasAdapter() const;
    // The identity of an address ("AA:BB:CC:DD:EE:FF").
    [[nodiscard]] static QString identityForAddress(const QString &address);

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

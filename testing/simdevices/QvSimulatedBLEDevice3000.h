#pragma once
// A device of platform 0x3000 over Bluetooth LE, as a peripheral of the
// simulated central: it gathers the writes on the maker's write
// characteristic into request packets (the header announces the payload
// length) and answers each on the read characteristic, one notification
// after the other on the central's delegate queue: an 8-byte header, then
// the data in pieces of 20 bytes. The battery service reads the level set.

#include "testing/simdevices/QvSimulated3000Responder.h"

#include "platform/ble/BLESimulatedCentral.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace qv {
class SerialQueue;
}

class QvSimulatedBLEDevice3000
{
public:
    static constexpr int kNotificationLength = 20;

    QvSimulatedBLEDevice3000();
    ~QvSimulatedBLEDevice3000();

    [[nodiscard]] QvSimulated3000Responder &responder();
    // The peripheral to add to the central. Its answers go out through the
    // central, on the queue the central delivers its callbacks on; both must
    // outlive the last request.
    [[nodiscard]] qv::BLESimulatedPeripheral peripheral(const QString &identity, const QByteArray &pnpID,
                                                        qv::BLESimulatedCentral &central, qv::SerialQueue &queue,
                                                        int batteryPercent = 80);
    // Extra notifications sent before each answer (for example stray data).
    void setPrelude(const QList<QByteArray> &notifications);
    // The notifications of one reply packet.
    [[nodiscard]] static QList<QByteArray> notifications(const QByteArray &reply);

private:
    struct State;
    std::shared_ptr<State> d;
};

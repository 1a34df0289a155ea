#include "testing/simdevices/QvSimulatedBLEDevice3000.h"

#include "platform/foundation/SerialQueue.h"

#include <mutex>

namespace {

constexpr int kHeaderLength = 8;

} // namespace

struct QvSimulatedBLEDevice3000::State : std::enable_shared_from_this<State>
{
    QvSimulated3000Responder responder;
    std::mutex lock;
    QByteArray pending; // the request gathered so far
    QList<QByteArray> prelude;
    qv::BLESimulatedCentral *central = nullptr;
    qv::SerialQueue *queue = nullptr;
    QString identity;

    // Called by the central for each write on the write characteristic.
    void written(const QByteArray &value)
    {
        QList<QByteArray> out;
        {
            std::lock_guard guard(lock);
            pending.append(value);
            if (pending.size() < kHeaderLength)
                return;
            const qsizetype size = qsizetype(quint8(pending[1])) | (qsizetype(quint8(pending[2])) << 8) |
                                   (qsizetype(quint8(pending[3])) << 16);
            if (pending.size() < kHeaderLength + size)
                return;
            const QByteArray request = pending;
            pending.clear();
            out = prelude;
            for (const QByteArray &reply : responder.answer(request))
                out.append(notifications(reply));
        }
        send(out);
    }

    // One notification per queue item, so that each is delivered before the
    // next replaces the characteristic's value.
    void send(QList<QByteArray> values)
    {
        if (values.isEmpty() || !queue)
            return;
        queue->async([self = shared_from_this(), values]() mutable {
            const QByteArray value = values.takeFirst();
            self->central->notify(self->identity, QLatin1String(qv::BLESimulatedPeripheral::kVendorService),
                                  QLatin1String(qv::BLESimulatedPeripheral::kVendorRead), value);
            self->send(values);
        });
    }
};

QvSimulatedBLEDevice3000::QvSimulatedBLEDevice3000() : d(std::make_shared<State>()) {}

QvSimulatedBLEDevice3000::~QvSimulatedBLEDevice3000() = default;

QvSimulated3000Responder &QvSimulatedBLEDevice3000::responder()
{
    return d->responder;
}

qv::BLESimulatedPeripheral QvSimulatedBLEDevice3000::peripheral(const QString &identity, const QByteArray &pnpID,
                                                                qv::BLESimulatedCentral &central,
                                                                qv::SerialQueue &queue, int batteryPercent)
{
    {
        std::lock_guard guard(d->lock);
        d->central = &central;
        d->queue = &queue;
        d->identity = identity;
    }
    qv::BLESimulatedPeripheral p = qv::BLESimulatedPeripheral::makerDevice(identity, QStringLiteral("Mouse"), pnpID);
    for (qv::BLESimulatedService &service : p.services) {
        if (service.uuid == QLatin1String("180f"))
            service.characteristics[QStringLiteral("2a19")] = QByteArray(1, char(batteryPercent));
    }
    // The central calls this under its own lock: the answer goes out later.
    p.answer = [weak = std::weak_ptr<State>(d)](const QByteArray &written) {
        if (const auto state = weak.lock())
            state->written(written);
        return QByteArray();
    };
    return p;
}

void QvSimulatedBLEDevice3000::setPrelude(const QList<QByteArray> &notifications)
{
    std::lock_guard guard(d->lock);
    d->prelude = notifications;
}

QList<QByteArray> QvSimulatedBLEDevice3000::notifications(const QByteArray &reply)
{
    QList<QByteArray> out {reply.left(kHeaderLength)};
    for (qsizetype at = kHeaderLength; at < reply.size(); at += kNotificationLength)
        out.append(reply.mid(at, kNotificationLength));
    return out;
}

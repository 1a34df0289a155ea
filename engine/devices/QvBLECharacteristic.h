#pragma once
// One characteristic of a linked Bluetooth LE peripheral, with first-in
// first-out lists of read and write completions and one notification
// handler. Requests come from command threads, callbacks from the central's
// queue; the characteristic's own lock keeps them from interleaving.

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace qv {
class BLECentral;
}

class QvBLECharacteristic
{
public:
    // (value bytes, error; empty: none)
    using ValueBlock = std::function<void(const QByteArray &value, const QString &error)>;
    using WriteBlock = std::function<void(const QString &error)>;

    // Where the system characteristic lives.
    struct Characteristic
    {
        qv::BLECentral *central = nullptr;
        QString peripheral; // identity
        QString service;
        QString uuid;
    };

    [[nodiscard]] static std::shared_ptr<QvBLECharacteristic> characteristicWithCharacteristic(
        const Characteristic &characteristic);
    explicit QvBLECharacteristic(const Characteristic &characteristic);

    void setNotifyValue(bool on, ValueBlock block);
    void readValueWithBlock(ValueBlock block);
    void writeValue(const QByteArray &value, WriteBlock block);
    void doReadBlockWithError(const QString &error);
    void doWriteBlockWithError(const QString &error);

    [[nodiscard]] const Characteristic &characteristic() const { return _characteristic; }
    [[nodiscard]] QByteArray value() const;
    [[nodiscard]] bool isNotifying() const;

private:
    std::mutex _lock;
    ValueBlock _notificationBlock;
    std::deque<ValueBlock> _readBlocks;
    std::deque<WriteBlock> _writeBlocks;
    const Characteristic _characteristic;
};

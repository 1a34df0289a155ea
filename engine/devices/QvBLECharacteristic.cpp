#include "engine/devices/QvBLECharacteristic.h"

#include "platform/ble/BLECentral.h"

std::shared_ptr<QvBLECharacteristic> QvBLECharacteristic::characteristicWithCharacteristic(
    const Characteristic &characteristic)
{
    return std::make_shared<QvBLECharacteristic>(characteristic);
}

QvBLECharacteristic::QvBLECharacteristic(const Characteristic &characteristic) : _characteristic(characteristic) {}

QByteArray QvBLECharacteristic::value() const
{
    const Characteristic &c = _characteristic;
    return c.central ? c.central->value(c.peripheral, c.service, c.uuid) : QByteArray();
}

bool QvBLECharacteristic::isNotifying() const
{
    const Characteristic &c = _characteristic;
    return c.central && c.central->isNotifying(c.peripheral, c.service, c.uuid);
}

void QvBLECharacteristic::setNotifyValue(bool on, ValueBlock block)
{
    {
        std::lock_guard guard(_lock);
        // Switching off drops the handler at once, so that a late update
        // reaches no finished exchange.
        _notificationBlock = on ? std::move(block) : ValueBlock();
    }
    const Characteristic &c = _characteristic;
    if (c.central && on != isNotifying())
        c.central->setNotifyValue(c.peripheral, c.service, c.uuid, on);
}

void QvBLECharacteristic::readValueWithBlock(ValueBlock block)
{
    if (isNotifying())
        return;
    {
        std::lock_guard guard(_lock);
        _readBlocks.push_back(block ? std::move(block) : [](const QByteArray &, const QString &) {});
    }
    const Characteristic &c = _characteristic;
    if (c.central)
        c.central->readValue(c.peripheral, c.service, c.uuid);
}

void QvBLECharacteristic::doReadBlockWithError(const QString &error)
{
    ValueBlock block;
    {
        std::lock_guard guard(_lock);
        if (isNotifying()) {
            block = _notificationBlock;
        } else if (!_readBlocks.empty()) {
            block = std::move(_readBlocks.front());
            _readBlocks.pop_front();
        }
    }
    if (block)
        block(value(), error);
}

void QvBLECharacteristic::writeValue(const QByteArray &value, WriteBlock block)
{
    {
        std::lock_guard guard(_lock);
        _writeBlocks.push_back(block ? std::move(block) : [](const QString &) {});
    }
    const Characteristic &c = _characteristic;
    if (c.central)
        c.central->writeValueWithResponse(c.peripheral, c.service, c.uuid, value);
}

void QvBLECharacteristic::doWriteBlockWithError(const QString &error)
{
    WriteBlock block;
    {
        std::lock_guard guard(_lock);
        if (_writeBlocks.empty())
            return;
        block = std::move(_writeBlocks.front());
        _writeBlocks.pop_front();
    }
    block(error);
}

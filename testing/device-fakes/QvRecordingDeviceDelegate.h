#pragma once
// A device delegate that records each event as text ("deviceAttached(1234)",
// "sensitivityUp(true, 800, 800)"). Thread-safe.

#include "engine/devices/QvDeviceProtocol.h"

#include <QStringList>

#include <mutex>

class QvRecordingDeviceDelegate final : public QvDeviceProtocol
{
public:
    void deviceAttached(quint16 productID) override { record(QStringLiteral("deviceAttached(%1)").arg(productID)); }
    void deviceDetached(quint16 productID) override { record(QStringLiteral("deviceDetached(%1)").arg(productID)); }
    void activeProfileChanged(const QVariant &profile) override
    {
        record("activeProfileChanged(" + profile.toString() + ")");
    }
    void sensitivityUp(bool up, quint16 dpix, quint16 dpiy) override
    {
        record(QStringLiteral("sensitivityUp(%1, %2, %3)").arg(flag(up)).arg(dpix).arg(dpiy));
    }
    void deviceBrightnessUp(bool up) override { record("deviceBrightnessUp(" + flag(up) + ")"); }
    void gameModePressed() override { record(QStringLiteral("gameModePressed")); }
    void calibrationDataReceived(quint8 data, quint8 qData) override
    {
        record(QStringLiteral("calibrationDataReceived(%1, %2)").arg(data).arg(qData));
    }
    void deviceSidePadChanged(qint32 state) override { record(QStringLiteral("deviceSidePadChanged(%1)").arg(state)); }

    [[nodiscard]] QStringList events() const
    {
        std::lock_guard guard(_lock);
        return _events;
    }
    void clear()
    {
        std::lock_guard guard(_lock);
        _events.clear();
    }

private:
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    void record(const QString &event)
    {
        std::lock_guard guard(_lock);
        _events.append(event);
    }

    mutable std::mutex _lock;
    QStringList _events;
};

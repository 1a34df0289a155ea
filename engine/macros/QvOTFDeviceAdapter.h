#pragma once
// Serves the key-assignment runtime from a device object (QvDevice) and its
// device manager. The device object owns the runtime, which owns this
// adapter, so the device outlives it.

#include "engine/macros/QvOTFProcessorDevice.h"

class QvDevice;

class QvOTFDeviceAdapter final : public QvOTFProcessorDevice
{
public:
    explicit QvOTFDeviceAdapter(QvDevice *device) : _device(device) {}

    int sendRequest(std::span<quint8> request) override;
    void setCurrentProfile(const QVariantMap &profile) override;
    void showProfile() override;
    QVariantMap getUpdatedProfile() const override;
    QString productName() const override;
    QString deviceType() const override;
    quint16 protocolVersion() const override;
    // The manager offers the layout and the active profile; orientation and
    // side panels keep the defaults until it offers them.
    quint8 layout() const override;
    QVariantMap getActiveProfileSettings() const override;

private:
    QvDevice *_device; // not owned
};

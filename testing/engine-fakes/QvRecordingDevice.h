#pragma once
// A device object as the engine core reads it, with every answer set by the
// test (or by the fake manager that owns it).

#include "engine/core/QvDeviceInterface.h"

class QvRecordingDevice final : public QvDeviceInterface
{
public:
    quint16 productID() const override { return _productID; }
    bool isDeviceAttached() const override { return _attached; }
    QString deviceType() const override { return _deviceType; }
    QVariantMap commandDirections() const override { return _commandDirections; }
    QVariantMap settings() const override { return _settings; }
    QvDeviceManager *parent() const override { return _parent; }

    quint16 _productID = 0;
    bool _attached = false;
    QString _deviceType;
    QVariantMap _commandDirections;
    QVariantMap _settings;
    QvDeviceManager *_parent = nullptr;
};

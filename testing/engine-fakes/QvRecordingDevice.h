#pragma once
// A device object as the engine core reads it, with every answer set by the
// test (or by the fake manager that owns it).

#include "engine/core/QvDeviceInterface.h"

#include <QVariantList>

#include <functional>

class QvRecordingDevice final : public QvDeviceInterface
{
public:
    // Told of every call that changes the device (name, arguments).
    using CallRecorder = std::function<void(const QString &name, const QVariantList &arguments)>;

    quint16 productID() const override { return _productID; }
    bool isDeviceAttached() const override { return _attached; }
    QString deviceType() const override { return _deviceType; }
    QVariantMap commandDirections() const override { return _commandDirections; }
    QVariantMap settings() const override { return _settings; }
    QvDeviceManager *parent() const override { return _parent; }
    bool isBLEDevice() const override { return _isBLE; }
    bool hasGameLogoChanged(const QVariantMap &request) override
    {
        record(QStringLiteral("hasGameLogoChanged"), {request});
        return _gameLogoChanged;
    }
    bool hasBrightnessUpdates(const QVariantMap &request) override
    {
        record(QStringLiteral("hasBrightnessUpdates"), {request});
        return _brightnessUpdates;
    }
    void switchToDefaultSetting(bool useDefaults) override
    {
        record(QStringLiteral("switchToDefaultSetting"), {useDefaults});
    }
    int setGameModeToDriver(bool on) override
    {
        record(QStringLiteral("setGameModeToDriver"), {on});
        return 0;
    }
    int setBlockReport(bool block) override
    {
        record(QStringLiteral("setBlockReport"), {block});
        return 0;
    }
    int setAcceptRawKey(bool accept) override
    {
        record(QStringLiteral("setAcceptRawKey"), {accept});
        return 0;
    }

    quint16 _productID = 0;
    bool _attached = false;
    QString _deviceType;
    QVariantMap _commandDirections;
    QVariantMap _settings;
    QvDeviceManager *_parent = nullptr;
    bool _isBLE = false;
    bool _gameLogoChanged = false;
    bool _brightnessUpdates = false;
    CallRecorder _recorder;

private:
    void record(const QString &name, const QVariantList &arguments) const
    {
        if (_recorder)
            _recorder(name, arguments);
    }
};

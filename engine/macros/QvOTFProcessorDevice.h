#pragma once
// What the key-assignment runtime uses of its device object and, through
// it, of the device manager. The device object's adapter serves it in the
// program; tests put a recording device in place. Called from any thread.

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <span>

class QvOTFProcessorDevice
{
public:
    virtual ~QvOTFProcessorDevice() = default;

    // The request to the driver's user client: 0, or 252 on failure or
    // without a driver link. The answer, if any, overwrites the request.
    [[nodiscard]] virtual int sendRequest(std::span<quint8> request) = 0;
    // The on-the-fly plug-in's calls; nothing (an empty profile) without one.
    virtual void setCurrentProfile(const QVariantMap &profile) = 0;
    virtual void showProfile() = 0;
    [[nodiscard]] virtual QVariantMap getUpdatedProfile() const = 0;

    [[nodiscard]] virtual QString productName() const = 0;
    [[nodiscard]] virtual QString deviceType() const = 0;
    [[nodiscard]] virtual quint16 protocolVersion() const = 0;

    // The device manager's product facts; the defaults serve a device
    // without a manager.
    [[nodiscard]] virtual quint8 layout() const { return 0; }
    [[nodiscard]] virtual bool supportsMouseOrientation() const { return false; }
    [[nodiscard]] virtual bool supportsMultipleSidePanels() const { return false; }
    [[nodiscard]] virtual qint64 connectedSidePanel() const { return 0; }
    [[nodiscard]] virtual QVariantMap getActiveProfileSettings() const { return {}; }
};

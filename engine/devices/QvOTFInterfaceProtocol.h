#pragma once
// The contract of a product's on-the-fly plug-in: a Qt plug-in library
// whose root object implements this interface. Calls come from the threads
// that drive the device object.

#include <QVariantMap>
#include <QtPlugin>

#include <optional>

class QvOTFInterfaceProtocol
{
public:
    virtual ~QvOTFInterfaceProtocol() = default;

    virtual void setCurrentProfile(const QVariantMap &profile) = 0;
    virtual void stageUP(bool up) = 0;
    virtual void stageSelect(quint16 stage) = 0;
    virtual void sensitivityUP(bool up) = 0;
    virtual void setDPIX(quint16 dpi) = 0;
    virtual void setDPIY(quint16 dpi) = 0;
    [[nodiscard]] virtual quint16 currentDPIX() const = 0;
    [[nodiscard]] virtual quint16 currentDPIY() const = 0;
    virtual void switchToTempDPIUsingButton(quint16 button) = 0;
    virtual void showProfile() = 0;
    virtual void showDPI() = 0;
    virtual void setMicVolume(quint16 volume) = 0;
    virtual void setMicMute(bool mute) = 0;
    virtual void showMicNotification(int type) = 0;
    [[nodiscard]] virtual QVariantMap getUpdatedProfile() const = 0;

    // Optional parts: a plug-in without them keeps these defaults.
    virtual void restoreDPI() {}
    // The lowest logo brightness; nothing when the plug-in sets none.
    [[nodiscard]] virtual std::optional<int> getMinBrightnessValue() const { return std::nullopt; }
};

#define QvOTFInterfaceProtocol_iid "org.quorvik.QvOTFInterfaceProtocol/1.0"
Q_DECLARE_INTERFACE(QvOTFInterfaceProtocol, QvOTFInterfaceProtocol_iid)

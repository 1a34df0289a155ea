// An on-the-fly plug-in for the tests: records each call in its "calls"
// property, reports 800 x 400 dpi, and a minimum brightness when its
// "minBrightness" property is set.
#include "engine/devices/QvOTFInterfaceProtocol.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

class QvTestOTFPlugin final : public QObject, public QvOTFInterfaceProtocol
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QvOTFInterfaceProtocol_iid)
    Q_INTERFACES(QvOTFInterfaceProtocol)

public:
    void setCurrentProfile(const QVariantMap &profile) override
    {
        record(QStringLiteral("setCurrentProfile"));
        setProperty("profile", profile);
    }
    void stageUP(bool up) override { record(QStringLiteral("stageUP(%1)").arg(up)); }
    void stageSelect(quint16 stage) override { record(QStringLiteral("stageSelect(%1)").arg(stage)); }
    void sensitivityUP(bool up) override { record(QStringLiteral("sensitivityUP(%1)").arg(up)); }
    void setDPIX(quint16 dpi) override { record(QStringLiteral("setDPIX(%1)").arg(dpi)); }
    void setDPIY(quint16 dpi) override { record(QStringLiteral("setDPIY(%1)").arg(dpi)); }
    quint16 currentDPIX() const override { return 800; }
    quint16 currentDPIY() const override { return 400; }
    void switchToTempDPIUsingButton(quint16 button) override { record(QStringLiteral("switchToTempDPI(%1)").arg(button)); }
    void showProfile() override { record(QStringLiteral("showProfile")); }
    void showDPI() override { record(QStringLiteral("showDPI")); }
    void setMicVolume(quint16 volume) override { record(QStringLiteral("setMicVolume(%1)").arg(volume)); }
    void setMicMute(bool mute) override { record(QStringLiteral("setMicMute(%1)").arg(mute)); }
    void showMicNotification(int type) override { record(QStringLiteral("showMicNotification(%1)").arg(type)); }
    QVariantMap getUpdatedProfile() const override { return property("profile").toMap(); }
    void restoreDPI() override { record(QStringLiteral("restoreDPI")); }
    std::optional<int> getMinBrightnessValue() const override
    {
        const QVariant minimum = property("minBrightness");
        return minimum.isValid() ? std::optional<int>(minimum.toInt()) : std::nullopt;
    }

private:
    void record(const QString &call)
    {
        QStringList calls = property("calls").toStringList();
        calls.append(call);
        setProperty("calls", calls);
    }
};

#include "QvTestOTFPlugin.moc"

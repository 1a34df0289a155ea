// An on-the-fly plug-in for the tests: records each call in its "calls"
// property, reports 800 x 400 dpi (or, once its "tracksDPI" property is set,
// the last DPI set), and a minimum brightness when its "minBrightness"
// property is set.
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
    void setDPIX(quint16 dpi) override { setDPI("dpiX", QStringLiteral("setDPIX(%1)").arg(dpi), dpi); }
    void setDPIY(quint16 dpi) override { setDPI("dpiY", QStringLiteral("setDPIY(%1)").arg(dpi), dpi); }
    quint16 currentDPIX() const override { return quint16(property("dpiX").isValid() ? property("dpiX").toUInt() : 800); }
    quint16 currentDPIY() const override { return quint16(property("dpiY").isValid() ? property("dpiY").toUInt() : 400); }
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
    void setDPI(const char *name, const QString &call, quint16 dpi)
    {
        record(call);
        if (property("tracksDPI").toBool())
            setProperty(name, dpi);
    }
    void record(const QString &call)
    {
        QStringList calls = property("calls").toStringList();
        calls.append(call);
        setProperty("calls", calls);
    }
};

#include "QvTestOTFPlugin.moc"

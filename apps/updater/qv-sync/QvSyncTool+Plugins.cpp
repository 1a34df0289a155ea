// qv-sync plugins PID: the lighting answers of a product's installed plug-in,
// so that a person can check what the updater reads from it.
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/qv-sync/QvSyncTool.h"

namespace qv::updater {

int QvSyncTool::plugins(const QString &productId)
{
    bool number = false;
    const qint32 pid = productId.toInt(&number);
    if (!number) {
        _err << "qv-sync: a product id is a number: " << productId << '\n';
        return 2;
    }
    const QvDevicePluginsPlistUtilities &reader = QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities();
    const std::optional<QVariantMap> defaults = reader.deviceDefaultSettingsFromPlistForDevice(pid);
    if (!reader.pluginsPlistDataForDevice(pid)) {
        _err << "qv-sync: no plug-in of product " << pid << " in " << QvDevicePluginsPlistUtilities::pluginsFolder()
             << '\n';
        return 1;
    }
    const QVariantMap effects = reader.advancedPrismelEffectsForDevice(pid).value_or(QVariantMap());
    QStringList named;
    for (auto it = effects.cbegin(); it != effects.cend(); ++it) {
        const QString version = it.value().toMap().value(QStringLiteral("version")).toString();
        named << (version.isEmpty() ? it.key() : QStringLiteral("%1 (%2)").arg(it.key(), version));
    }
    const QString tier = reader.tierXMLVersionForPid(pid);
    _out << "layer effects: " << (named.isEmpty() ? QStringLiteral("none") : named.join(QStringLiteral(", "))) << '\n'
         << "tier version: " << (tier.isNull() ? QStringLiteral("none") : tier) << '\n'
         << "underglow LEDs: " << (reader.isUnderglowLEDSupportedByDevice(pid) ? "yes" : "no") << '\n';
    QStringList leds;
    const QVariantList profiles = defaults.value_or(QVariantMap()).value(QStringLiteral("Profiles")).toList();
    for (const QVariant &entry : profiles.value(0).toMap().value(QStringLiteral("Lighting")).toList()) {
        const QVariantMap led = entry.toMap();
        const int code = led.value(QStringLiteral("Effect")).toInt();
        const QString name = reader.getLEDEffectString(code);
        leds << QStringLiteral("LED %1 %2 (%3)")
                    .arg(led.value(QStringLiteral("LEDID")).toString(), name.isNull() ? QStringLiteral("-") : name)
                    .arg(code);
    }
    _out << "default LED effects: " << (leds.isEmpty() ? QStringLiteral("none") : leds.join(QStringLiteral(", ")))
         << '\n';
    return 0;
}

} // namespace qv::updater

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"

#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace qv::sdk {

namespace {

QMutex g_overridesMutex;
QHash<QString, QString> g_overrides;

} // namespace

QvCloudSettings::Values QvCloudSettings::current()
{
    const UserDefaults defaults {QString::fromLatin1(kDomain)};
    auto read = [&defaults](const char *key) {
        const QString name = QLatin1String(key);
        {
            const QMutexLocker lock(&g_overridesMutex);
            const auto found = g_overrides.constFind(name);
            if (found != g_overrides.cend())
                return found.value();
        }
        return defaults.stringValue(name).trimmed();
    };
    return {read(kCloudAPIHost), read(kCloudFeedbackHost), read(kCloudTrustedCAFile)};
}

void QvCloudSettings::setOverride(const QString &key, const QString &value)
{
    const QMutexLocker lock(&g_overridesMutex);
    if (value.isEmpty())
        g_overrides.remove(key);
    else
        g_overrides.insert(key, value);
}

bool QvCloudSettings::isValidHost(const QString &host)
{
    static const QRegularExpression kHost(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
                       "[A-Za-z0-9])?)*|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = kHost.match(host);
    if (!match.hasMatch() || host.size() > 261)
        return false;
    const QString port = match.captured(1);
    return port.isEmpty() || (port.toUInt() >= 1 && port.toUInt() <= 65535);
}

} // namespace qv::sdk

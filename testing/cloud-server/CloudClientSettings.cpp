#include "testing/cloud-server/CloudClientSettings.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/UserDefaults.h"

namespace qv::cloudserver {

bool pointCloudClientAt(const CloudServerProcess &server, FeedbackHost feedback)
{
    using qv::sdk::QvCloudSettings;
    qv::UserDefaults settings {QString::fromLatin1(QvCloudSettings::kDomain)};
    const auto set = [&settings](const char *key, const QString &value) {
        return settings.setValue(QLatin1String(key), value);
    };
    bool written = set(QvCloudSettings::kCloudAPIHost, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    if (feedback == FeedbackHost::TheService)
        written = set(QvCloudSettings::kCloudFeedbackHost, QStringLiteral("localhost:%1").arg(server.port())) && written;
    return set(QvCloudSettings::kCloudTrustedCAFile, server.caPath()) && written;
}

} // namespace qv::cloudserver

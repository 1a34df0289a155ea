#include "apps/updater/LoginResources/QvAccountLinks.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/UserDefaults.h"

#include <QDesktopServices>

namespace qv::updater {

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> current;
    return current;
}

QString site(const char *key, const char *fallback)
{
    const qv::UserDefaults defaults{QLatin1String(constants::kDefaultsDomain)};
    QString value = defaults.stringValue(QLatin1String(key), QLatin1String(fallback));
    while (value.endsWith(u'/'))
        value.chop(1);
    return value;
}

} // namespace

QString QvAccountLinks::passwordResetLink()
{
    return site(kAccountWebSiteKey, kDefaultAccountWebSite) + QStringLiteral("/requestreset");
}

QString QvAccountLinks::termsOfServiceLink()
{
    return site(kMakerWebSiteKey, kDefaultMakerWebSite) + QStringLiteral("/terms-of-service");
}

QString QvAccountLinks::privacyPolicyLink()
{
    return site(kMakerWebSiteKey, kDefaultMakerWebSite) + QStringLiteral("/velmora2/privacy-policy");
}

bool QvAccountLinks::open(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

void QvAccountLinks::setOpenerForTesting(std::function<bool(const QUrl &)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace qv::updater

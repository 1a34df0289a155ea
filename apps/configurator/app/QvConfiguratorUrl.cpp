#include "apps/configurator/app/QvConfiguratorUrl.h"

#include "apps/configurator/app/QvShellKeys.h"
#include "platform/foundation/NotificationCenter.h"

using namespace QvShellKeys;

bool QvConfiguratorUrl::handle(const QString &url, qv::NotificationCenter &center)
{
    // Desktops hand schemes over in lower case.
    QString rest = url;
    rest.remove(QLatin1String(kScheme), Qt::CaseInsensitive);
    if (rest == QLatin1String(kSendFeedback)) {
        center.post(QLatin1String(kSendFeedbackNotification));
        return true;
    }
    const qsizetype equals = rest.indexOf(u'=');
    if (equals < 0)
        return false;
    center.post(QLatin1String(kOpenSpecificPlugin), QVariant(),
                QVariantMap {{QLatin1String(kProductIdKey), rest.mid(equals + 1)}});
    return true;
}

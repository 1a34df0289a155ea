#include "apps/configurator/app/QvUrlOpener.h"

#include <QDesktopServices>

namespace {

QvUrlOpener::Handler &handler()
{
    static QvUrlOpener::Handler installed;
    return installed;
}

} // namespace

bool QvUrlOpener::open(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return false;
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void QvUrlOpener::setHandler(Handler replacement)
{
    handler() = std::move(replacement);
}

#include "apps/configurator/app/QvHelpLink.h"

#include <QDir>
#include <QFileInfo>

QUrl QvHelpLink::openableTarget(const QString &helpText, const QString &pluginFolder)
{
    const QUrl url(helpText, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) {
        const QString scheme = url.scheme().toLower();
        return scheme == u"http" || scheme == u"https" ? url : QUrl();
    }
    if (pluginFolder.isEmpty())
        return {};
    const QFileInfo file(helpText);
    if (!file.isFile() || file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return {};
    const QString folder = QFileInfo(pluginFolder).canonicalFilePath();
    const QString path = file.canonicalFilePath();
    if (folder.isEmpty() || !path.startsWith(folder + u'/'))
        return {};
    return QUrl::fromLocalFile(path);
}

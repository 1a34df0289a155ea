#pragma once
// Which help texts of a device plug-in the configurator opens: an http or
// https address with a host, or an existing PDF file inside the plug-in's
// own folder. Anything else gives an empty URL. Any thread.

#include <QString>
#include <QUrl>

class QvHelpLink
{
public:
    [[nodiscard]] static QUrl openableTarget(const QString &helpText, const QString &pluginFolder);
};

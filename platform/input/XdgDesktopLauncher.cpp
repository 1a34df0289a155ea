#include "platform/input/XdgDesktopLauncher.h"

#include "platform/foundation/ChildProcess.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qv::input {

namespace {

constexpr char kDesktopSuffix[] = ".desktop";
constexpr qsizetype kLongestDesktopId = 255;

} // namespace

bool XdgDesktopLauncher::isDesktopId(const QString &desktopId)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]*(\\.[A-Za-z0-9_][A-Za-z0-9_-]*)*$"));
    return !desktopId.isEmpty() && desktopId.size() <= kLongestDesktopId && pattern.match(desktopId).hasMatch();
}

std::optional<QString> XdgDesktopLauncher::desktopFileOf(const QString &desktopId)
{
    if (!isDesktopId(desktopId))
        return std::nullopt;
    QString name = desktopId;
    if (!name.endsWith(QLatin1String(kDesktopSuffix)))
        name += QLatin1String(kDesktopSuffix);
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

bool XdgDesktopLauncher::openUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    return ChildProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

bool XdgDesktopLauncher::launchApplication(const QString &desktopId)
{
    const std::optional<QString> file = desktopFileOf(desktopId);
    if (!file)
        return false;
    return ChildProcess::startDetached(QStringLiteral("gio"), {QStringLiteral("launch"), *file});
}

bool XdgDesktopLauncher::suspendSystem()
{
    return ChildProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")});
}

} // namespace qv::input

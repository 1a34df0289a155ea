#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <string_view>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef QV_INSTALL_PREFIX
#define QV_INSTALL_PREFIX "/usr/local"
#endif

namespace qv {

namespace {

constexpr auto kProductFolder = "quorvik";

// An override variable: used as given (made absolute) when set and not empty.
QString overrideRoot(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(value).absoluteFilePath());
}

// An XDG variable: only absolute values count.
QString xdgRoot(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return {};
    return QDir::cleanPath(value);
}

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    struct passwd entry {};
    struct passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return QDir::cleanPath(QFile::decodeName(found->pw_dir));
    return QStringLiteral("/");
}

QString dataHome()
{
    const QString xdg = xdgRoot("XDG_DATA_HOME");
    return xdg.isEmpty() ? homeFolder() + QStringLiteral("/.local/share") : xdg;
}

QString configHome()
{
    const QString xdg = xdgRoot("XDG_CONFIG_HOME");
    return xdg.isEmpty() ? homeFolder() + QStringLiteral("/.config") : xdg;
}

QString join(const QString &root, QStringView rest)
{
    while (rest.startsWith(u'/'))
        rest = rest.mid(1);
    if (rest.isEmpty())
        return root;
    return QDir::cleanPath(root + u'/' + rest.toString());
}

bool hasParentComponent(const QString &path)
{
    const auto parts = QStringView(path).split(u'/');
    for (const QStringView part : parts) {
        if (part == u"..")
            return true;
    }
    return false;
}

enum class Root {
    SharedSupport, AppSupport, Preferences, Temporary, LaunchAgents, Binaries, UpdaterResources, UpdaterSharedSupport,
    SkinToolkitResources, ConfiguratorResources, UserLogs,
};

struct Mapping
{
    std::u16string_view prefix; // matched as a whole path component
    Root root;
};

// The first matching prefix wins, so a bundle's resource folder comes ahead
// of the shared-support folder that holds it.
constexpr std::array<Mapping, 11> kMappings {{
    {u"/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources", Root::UpdaterResources},
    {u"/Library/Application Support/Quorvik/QvUpdater.app/Contents/SharedSupport", Root::UpdaterSharedSupport},
    {u"/Library/Application Support/Quorvik", Root::SharedSupport},
    {u"~/Library/Application Support", Root::AppSupport},
    {u"~/Library/Preferences", Root::Preferences},
    {u"~/Library/Logs", Root::UserLogs},
    {u"/tmp", Root::Temporary},
    {u"/Library/LaunchAgents", Root::LaunchAgents},
    {u"/Applications/Quorvik Velmora.app/Contents/Resources", Root::ConfiguratorResources},
    {u"/Applications", Root::Binaries},
    {u"/Library/Frameworks/QvSkinToolkit.framework/Resources", Root::SkinToolkitResources},
}};

QString rootPath(Root root)
{
    switch (root) {
    case Root::SharedSupport: return Paths::sharedSupport();
    case Root::AppSupport: return Paths::userApplicationSupport();
    case Root::Preferences: return Paths::userPreferences();
    case Root::UserLogs: return Paths::userLogs();
    case Root::Temporary: return Paths::temporary();
    case Root::LaunchAgents: return Paths::launchAgents();
    case Root::Binaries: return Paths::binaries();
    case Root::UpdaterResources: return Paths::updaterResources();
    case Root::UpdaterSharedSupport: return Paths::updaterSharedSupport();
    case Root::SkinToolkitResources: return Paths::skinToolkitResources();
    case Root::ConfiguratorResources: return Paths::configuratorResources();
    }
    return {};
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool isFolder(const QByteArray &path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder that nobody else can change: ours and not writable by others.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    if (::stat(nativePath(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0022) == 0;
}

} // namespace

QString Paths::sharedSupport()
{
    const QString root = overrideRoot("QV_SHARED_SUPPORT_DIR");
    return root.isEmpty() ? dataHome() + u'/' + QLatin1String(kProductFolder) : root;
}

QString Paths::userApplicationSupport()
{
    const QString root = overrideRoot("QV_APP_SUPPORT_DIR");
    return root.isEmpty() ? dataHome() : root;
}

QString Paths::userPreferences()
{
    const QString root = overrideRoot("QV_PREFERENCES_DIR");
    return root.isEmpty() ? configHome() : root;
}

QString Paths::userLogs()
{
    const QString root = overrideRoot("QV_USER_LOGS_DIR");
    if (!root.isEmpty())
        return root;
    QString state = xdgRoot("XDG_STATE_HOME");
    if (state.isEmpty())
        state = homeFolder() + QStringLiteral("/.local/state");
    return state + u'/' + QLatin1String(kProductFolder) + QStringLiteral("/Logs");
}

QString Paths::temporary()
{
    const QString root = overrideRoot("QV_TMP_DIR");
    if (!root.isEmpty())
        return root;
    const QString runtime = xdgRoot("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + u'/' + QLatin1String(kProductFolder);
    return QStringLiteral("/tmp/%1-%2").arg(QLatin1String(kProductFolder)).arg(getuid());
}

QString Paths::launchAgents()
{
    const QString root = overrideRoot("QV_LAUNCH_AGENTS_DIR");
    return root.isEmpty() ? configHome() + QStringLiteral("/systemd/user") : root;
}

QString Paths::installPrefix()
{
    const QString root = overrideRoot("QV_PREFIX");
    return root.isEmpty() ? QDir::cleanPath(QStringLiteral(QV_INSTALL_PREFIX)) : root;
}

QString Paths::binaries()
{
    return join(installPrefix(), u"bin");
}

QString Paths::resources()
{
    return join(installPrefix(), u"share/quorvik");
}

QString Paths::updaterResources()
{
    const QString root = overrideRoot("QV_UPDATER_RESOURCES_DIR");
    return root.isEmpty() ? join(resources(), u"QvUpdater") : root;
}

QString Paths::skinToolkitResources()
{
    const QString root = overrideRoot("QV_SKIN_TOOLKIT_RESOURCES_DIR");
    return root.isEmpty() ? join(resources(), u"skin-toolkit") : root;
}

QString Paths::configuratorResources()
{
    const QString root = overrideRoot("QV_CONFIGURATOR_RESOURCES_DIR");
    return root.isEmpty() ? join(resources(), u"QuorvikVelmora") : root;
}

QString Paths::installedProgram(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u".." || name.contains(QChar(0)))
        return {};
    return join(binaries(), name);
}

QString Paths::helperPrograms()
{
    return join(installPrefix(), u"libexec/quorvik");
}

QString Paths::updaterSharedSupport()
{
    return join(helperPrograms(), u"QvUpdater");
}

QString Paths::packagedUserUnits()
{
    return join(installPrefix(), u"lib/systemd/user");
}

QString Paths::udevRules()
{
    return join(installPrefix(), u"lib/udev/rules.d");
}

QString Paths::polkitActions()
{
    return join(installPrefix(), u"share/polkit-1/actions");
}

QString Paths::map(const QString &fixedPath)
{
    if (hasParentComponent(fixedPath))
        return {};
    const QStringView path(fixedPath);
    for (const Mapping &mapping : kMappings) {
        const QStringView prefix(mapping.prefix.data(), qsizetype(mapping.prefix.size()));
        if (!path.startsWith(prefix))
            continue;
        QStringView rest = path.mid(prefix.size());
        if (!rest.isEmpty() && !rest.startsWith(u'/'))
            continue; // "/tmpfoo" is not under "/tmp"
        if (mapping.root == Root::LaunchAgents && rest.endsWith(u".plist")) {
            rest.chop(6);
            return join(rootPath(mapping.root), rest.toString() + QStringLiteral(".service"));
        }
        return join(rootPath(mapping.root), rest);
    }
    return fixedPath;
}

bool Paths::ensureFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(path);
    const QByteArray target = nativePath(clean);
    if (isFolder(target))
        return true;
    // Create from the top down; a folder made meanwhile by someone else is fine.
    qsizetype from = clean.startsWith(u'/') ? 1 : 0;
    while (from <= clean.size()) {
        qsizetype slash = clean.indexOf(u'/', from);
        if (slash < 0)
            slash = clean.size();
        const QByteArray step = nativePath(clean.left(slash));
        if (::mkdir(step.constData(), 0700) != 0 && !isFolder(step))
            return false;
        from = slash + 1;
    }
    return true;
}

QString Paths::makeWorkingFolder(const QString &prefix)
{
    if (prefix.contains(u'/') || prefix == u"." || prefix == u".." || prefix.contains(QChar(0)))
        return {};
    const QString root = temporary();
    // Refuse a root that someone else could change under us (e.g. a
    // /tmp/quorvik-<uid> made by another user).
    if (!ensureFolder(root) || !isPrivateFolder(root))
        return {};
    QByteArray pattern = nativePath(root + u'/' + prefix + QStringLiteral("XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return QFile::decodeName(pattern);
}

} // namespace qv

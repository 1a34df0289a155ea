#include "platform/input/DesktopShortcutPreferences.h"

#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Paths.h"
#include "platform/input/MacKeyCodes.h"

#include <QFile>
#include <QVariantList>

#include <chrono>
#include <utility>

namespace qv::input {

namespace {

constexpr char kKdeFileName[] = "kglobalshortcutsrc";
constexpr char kDconfFolder[] = "dconf";
constexpr auto kReadTime = std::chrono::seconds(5);
constexpr qsizetype kLargestShortcutsFile = 4 * 1024 * 1024;

struct GnomeSetting
{
    int hotKey;
    const char *schema;
    const char *key;
};

// In order of preference: the first schema that answers wins.
constexpr GnomeSetting kGnomeSettings[] = {
    {ShortcutPreferences::kScreenPictureHotKey, "org.gnome.shell.keybindings", "screenshot"},
    {ShortcutPreferences::kScreenPictureHotKey, "org.gnome.settings-daemon.plugins.media-keys", "screenshot"},
    {ShortcutPreferences::kShowDesktopHotKey, "org.gnome.desktop.wm.keybindings", "show-desktop"},
    {ShortcutPreferences::kSpaceLeftHotKey, "org.gnome.desktop.wm.keybindings", "switch-to-workspace-left"},
    {ShortcutPreferences::kSpaceRightHotKey, "org.gnome.desktop.wm.keybindings", "switch-to-workspace-right"},
};

struct KdeSetting
{
    int hotKey;
    const char *group;
    const char *key;
};

constexpr KdeSetting kKdeSettings[] = {
    {ShortcutPreferences::kScreenPictureHotKey, "org.kde.spectacle.desktop", "FullScreenScreenShot"},
    {ShortcutPreferences::kShowDesktopHotKey, "kwin", "Show Desktop"},
    {ShortcutPreferences::kSpaceLeftHotKey, "kwin", "Switch One Desktop to the Left"},
    {ShortcutPreferences::kSpaceRightHotKey, "kwin", "Switch One Desktop to the Right"},
};

struct ModifierName
{
    const char *name;
    quint32 flag;
};

constexpr ModifierName kModifiers[] = {
    {"Super", kCommandFlag}, {"Meta", kCommandFlag},    {"Mod4", kCommandFlag}, {"Control", kControlFlag},
    {"Ctrl", kControlFlag},  {"Primary", kControlFlag}, {"Shift", kShiftFlag},  {"Alt", kOptionFlag},
    {"Mod1", kOptionFlag},
};

std::optional<quint32> modifierFlag(QStringView name)
{
    for (const ModifierName &modifier : kModifiers) {
        if (name.compare(QLatin1String(modifier.name), Qt::CaseInsensitive) == 0)
            return modifier.flag;
    }
    return std::nullopt;
}

QVariantMap disabledHotKey()
{
    return {{QLatin1String(ShortcutPreferences::kEnabled), false}};
}

QString hotKeyName(int hotKey)
{
    return QString::number(hotKey);
}

QString firstShortcutOfKdeEntry(QStringView value)
{
    // "active,default,description"; a comma right after a "+" is a key.
    qsizetype end = 0;
    while (end < value.size() && !(value.at(end) == u',' && (end == 0 || value.at(end - 1) != u'+')))
        ++end;
    const QStringView active = value.left(end);
    const qsizetype tab = active.indexOf(u'\t');
    return (tab < 0 ? active : active.left(tab)).trimmed().toString();
}

} // namespace

DesktopShortcutPreferences::DesktopShortcutPreferences()
    : DesktopShortcutPreferences(currentDesktop(), {}, {})
{
}

DesktopShortcutPreferences::DesktopShortcutPreferences(Desktop desktop, GnomeReader gnome, QString kdeFile)
    : _desktop(desktop), _gnome(std::move(gnome)), _kdeFile(std::move(kdeFile))
{
    if (!_gnome) {
        _gnome = [](const QString &schema, const QString &key) -> std::optional<QString> {
            const ProcessResult result =
                ChildProcess::run(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key}, kReadTime);
            if (!result.ok())
                return std::nullopt;
            return QString::fromUtf8(result.standardOutput).trimmed();
        };
    }
    if (_kdeFile.isEmpty())
        _kdeFile = Paths::userPreferences() + u'/' + QLatin1String(kKdeFileName);
}

DesktopShortcutPreferences::Desktop DesktopShortcutPreferences::currentDesktop()
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const QString &desktop : desktops) {
        if (desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0)
            return Desktop::Kde;
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0
            || desktop.compare(QLatin1String("Unity"), Qt::CaseInsensitive) == 0)
            return Desktop::Gnome;
    }
    return Desktop::None;
}

std::optional<QVariantMap> DesktopShortcutPreferences::symbolicHotKeys() const
{
    switch (_desktop) {
    case Desktop::Gnome:
        return gnomeHotKeys();
    case Desktop::Kde: {
        QFile file(_kdeFile);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestShortcutsFile)
            return std::nullopt;
        return kdeHotKeys(QString::fromUtf8(file.readAll()));
    }
    case Desktop::None:
        break;
    }
    return std::nullopt;
}

QStringList DesktopShortcutPreferences::watchedPaths() const
{
    switch (_desktop) {
    case Desktop::Gnome:
        return {Paths::userPreferences() + u'/' + QLatin1String(kDconfFolder)};
    case Desktop::Kde:
        return {_kdeFile};
    case Desktop::None:
        break;
    }
    return {};
}

QVariantMap DesktopShortcutPreferences::gnomeHotKeys() const
{
    QVariantMap hotKeys;
    for (const GnomeSetting &setting : kGnomeSettings) {
        const QString name = hotKeyName(setting.hotKey);
        if (hotKeys.contains(name))
            continue;
        const std::optional<QString> text = _gnome(QLatin1String(setting.schema), QLatin1String(setting.key));
        if (!text)
            continue;
        const std::optional<QStringList> accelerators = parseGnomeStringList(*text);
        if (!accelerators)
            continue;
        if (accelerators->isEmpty() || accelerators->first().isEmpty()
            || accelerators->first() == QLatin1String("disabled")) {
            hotKeys.insert(name, disabledHotKey());
            continue;
        }
        if (std::optional<QVariantMap> hotKey = hotKeyOfAccelerator(accelerators->first(), Desktop::Gnome))
            hotKeys.insert(name, *hotKey);
    }
    return hotKeys;
}

std::optional<QStringList> DesktopShortcutPreferences::parseGnomeStringList(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u"@as"))
        text = text.mid(3).trimmed();
    if (!text.startsWith(u'[') || !text.endsWith(u']'))
        return std::nullopt;
    text = text.mid(1, text.size() - 2);
    QStringList items;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace() || c == u',') {
            ++i;
            continue;
        }
        if (c != u'\'' && c != u'"')
            return std::nullopt;
        QString item;
        ++i;
        while (i < text.size() && text.at(i) != c) {
            if (text.at(i) == u'\\' && i + 1 < text.size())
                ++i;
            item.append(text.at(i));
            ++i;
        }
        if (i >= text.size())
            return std::nullopt;
        ++i;
        items.append(item);
    }
    return items;
}

std::optional<QVariantMap> DesktopShortcutPreferences::hotKeyOfAccelerator(QStringView accelerator, Desktop desktop)
{
    quint32 flags = 0;
    QStringView keyName;
    if (desktop == Desktop::Gnome) {
        QStringView rest = accelerator.trimmed();
        while (rest.startsWith(u'<')) {
            const qsizetype close = rest.indexOf(u'>');
            if (close < 0)
                return std::nullopt;
            const std::optional<quint32> flag = modifierFlag(rest.mid(1, close - 1));
            if (!flag)
                return std::nullopt;
            flags |= *flag;
            rest = rest.mid(close + 1);
        }
        keyName = rest;
    } else {
        QStringView rest = accelerator.trimmed();
        // The key is after the last "+", or is "+" itself after one.
        const qsizetype last = rest.endsWith(u"++") ? rest.size() - 2 : rest.lastIndexOf(u'+');
        keyName = last < 0 ? rest : rest.mid(last + 1);
        if (last > 0) {
            for (const QStringView part : rest.left(last).split(u'+')) {
                const std::optional<quint32> flag = modifierFlag(part);
                if (!flag)
                    return std::nullopt;
                flags |= *flag;
            }
        }
    }
    const std::optional<quint16> macKeyCode = macKeyCodeOfLinuxKey(linuxKeyOfKeyName(keyName));
    if (!macKeyCode)
        return std::nullopt;
    const QVariantList parameters {kNoCharacter, qint64(*macKeyCode), qint64(flags)};
    return QVariantMap {{QLatin1String(kEnabled), true},
                        {QLatin1String(kValue), QVariantMap {{QLatin1String(kParameters), parameters}}}};
}

QVariantMap DesktopShortcutPreferences::kdeHotKeys(const QString &fileText)
{
    QVariantMap hotKeys;
    QString group;
    const QStringList lines = fileText.split(u'\n');
    for (const QString &rawLine : lines) {
        const QStringView line = QStringView(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2).toString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView entryKey = line.left(equals).trimmed();
        for (const KdeSetting &setting : kKdeSettings) {
            if (group != QLatin1String(setting.group) || entryKey != QLatin1String(setting.key))
                continue;
            const QString shortcut = firstShortcutOfKdeEntry(line.mid(equals + 1));
            const QString name = hotKeyName(setting.hotKey);
            if (shortcut.isEmpty() || shortcut.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
                hotKeys.insert(name, disabledHotKey());
            else if (std::optional<QVariantMap> hotKey = hotKeyOfAccelerator(shortcut, Desktop::Kde))
                hotKeys.insert(name, *hotKey);
        }
    }
    return hotKeys;
}

} // namespace qv::input

// The virtual key table, the desktops' shortcut settings and the desktop
// launcher's checks.
#include "platform/input/DesktopShortcutPreferences.h"
#include "platform/input/MacKeyCodes.h"
#include "platform/input/XdgDesktopLauncher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>

#include <linux/input-event-codes.h>

using namespace qv::input;

namespace {

QVariantMap hotKey(qint64 keycode, qint64 flags)
{
    return {{QStringLiteral("enabled"), true},
            {QStringLiteral("value"),
             QVariantMap {{QStringLiteral("parameters"), QVariantList {qint64(65535), keycode, flags}}}}};
}

const QVariantMap kDisabled {{QStringLiteral("enabled"), false}};

} // namespace

TEST(MacKeyCodesTest, KeysMapBothWays)
{
    const struct
    {
        quint16 mac;
        quint16 key;
    } rows[] = {{0, KEY_A},      {8, KEY_C},         {20, KEY_3},          {55, KEY_LEFTMETA}, {58, KEY_LEFTALT},
                {59, KEY_LEFTCTRL}, {103, KEY_F11},  {105, KEY_SYSRQ},     {123, KEY_LEFT},    {125, KEY_DOWN},
                {48, KEY_TAB},   {10, KEY_102ND},    {117, KEY_DELETE},    {51, KEY_BACKSPACE}};
    for (const auto &row : rows) {
        EXPECT_EQ(linuxKeyOfMacKeyCode(row.mac), row.key) << row.mac;
        EXPECT_EQ(macKeyCodeOfLinuxKey(row.key), row.mac) << row.mac;
    }
    // Every key of the table maps back to its own code: no key twice.
    for (quint16 mac = 0; mac < 128; ++mac) {
        if (const quint16 key = linuxKeyOfMacKeyCode(mac)) {
            EXPECT_EQ(macKeyCodeOfLinuxKey(key), mac) << mac;
        }
    }
    EXPECT_EQ(linuxKeyOfMacKeyCode(52), 0);
    EXPECT_EQ(linuxKeyOfMacKeyCode(128), 0);
    EXPECT_EQ(linuxKeyOfMacKeyCode(256), 0);
    EXPECT_FALSE(macKeyCodeOfLinuxKey(KEY_F24));
}

TEST(MacKeyCodesTest, MediaKeysButtonsAndNames)
{
    EXPECT_EQ(linuxKeyOfSystemKeyType(16), KEY_PLAYPAUSE);
    EXPECT_EQ(linuxKeyOfSystemKeyType(14), KEY_EJECTCD);
    EXPECT_EQ(linuxKeyOfSystemKeyType(7), KEY_MUTE);
    EXPECT_EQ(linuxKeyOfSystemKeyType(8), 0);
    EXPECT_EQ(linuxButtonOfMouseButton(0), BTN_LEFT);
    EXPECT_EQ(linuxButtonOfMouseButton(2), BTN_MIDDLE);
    EXPECT_EQ(linuxButtonOfMouseButton(4), BTN_EXTRA);
    EXPECT_EQ(linuxButtonOfMouseButton(8), 0);

    const struct
    {
        const char *name;
        quint16 key;
    } names[] = {{"a", KEY_A},          {"Q", KEY_Q},         {"7", KEY_7},          {"F11", KEY_F11},
                 {"f3", KEY_F3},        {"F24", KEY_F24},     {"F25", 0},            {"Page_Up", KEY_PAGEUP},
                 {"PgDown", KEY_PAGEDOWN}, {"Print", KEY_SYSRQ}, {"bracketleft", KEY_LEFTBRACE},
                 {"]", KEY_RIGHTBRACE}, {"space", KEY_SPACE},  {"Esc", KEY_ESC},      {"Left", KEY_LEFT},
                 {"NoSuchKey", 0},      {"", 0}};
    for (const auto &row : names)
        EXPECT_EQ(linuxKeyOfKeyName(QString::fromLatin1(row.name)), row.key) << row.name;
}

TEST(DesktopShortcutPreferencesTest, ReadsGnomeStringLists)
{
    using Prefs = DesktopShortcutPreferences;
    EXPECT_EQ(Prefs::parseGnomeStringList(u"['<Super>Left', '<Control><Alt>Left']"),
              (QStringList {QStringLiteral("<Super>Left"), QStringLiteral("<Control><Alt>Left")}));
    EXPECT_EQ(Prefs::parseGnomeStringList(u"@as []"), QStringList());
    EXPECT_EQ(Prefs::parseGnomeStringList(u"[]"), QStringList());
    EXPECT_EQ(Prefs::parseGnomeStringList(u"['it\\'s']"), QStringList {QStringLiteral("it's")});
    EXPECT_FALSE(Prefs::parseGnomeStringList(u"'<Super>Left'"));
    EXPECT_FALSE(Prefs::parseGnomeStringList(u"['unterminated]"));
    EXPECT_FALSE(Prefs::parseGnomeStringList(u"[1, 2]"));
}

TEST(DesktopShortcutPreferencesTest, TurnsAcceleratorsIntoHotKeys)
{
    using Desktop = DesktopShortcutPreferences::Desktop;
    const struct
    {
        const char *accelerator;
        Desktop desktop;
        std::optional<QVariantMap> expected;
    } rows[] = {
        {"<Shift>Print", Desktop::Gnome, hotKey(105, kShiftFlag)},
        {"<Super><Shift>Left", Desktop::Gnome, hotKey(123, kCommandFlag | kShiftFlag)},
        {"<Primary><Alt>Right", Desktop::Gnome, hotKey(124, kControlFlag | kOptionFlag)},
        {"F11", Desktop::Gnome, hotKey(103, 0)},
        {"<Hyper>Left", Desktop::Gnome, std::nullopt},
        {"<Super>NoSuchKey", Desktop::Gnome, std::nullopt},
        {"Meta+Ctrl+Left", Desktop::Kde, hotKey(123, kCommandFlag | kControlFlag)},
        {"Meta+D", Desktop::Kde, hotKey(2, kCommandFlag)},
        {"Shift+Print", Desktop::Kde, hotKey(105, kShiftFlag)},
        {"Meta+,", Desktop::Kde, hotKey(43, kCommandFlag)},
        {"Launch+D", Desktop::Kde, std::nullopt},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(DesktopShortcutPreferences::hotKeyOfAccelerator(QString::fromLatin1(row.accelerator), row.desktop),
                  row.expected)
            << row.accelerator;
    }
}

TEST(DesktopShortcutPreferencesTest, ReadsKdeShortcutsFile)
{
    const QString file = QStringLiteral(
        "[kwin]\n"
        "Show Desktop=none,Meta+D,Peek at Desktop\n"
        "Switch One Desktop to the Left=Meta+Ctrl+Left\tCtrl+Alt+Left,Meta+Ctrl+Left,Switch One Desktop to the Left\n"
        "Switch One Desktop to the Right=Meta+Ctrl+Right,Meta+Ctrl+Right,Switch One Desktop to the Right\n"
        "[other]\n"
        "FullScreenScreenShot=Meta+P,none,Other\n"
        "[org.kde.spectacle.desktop]\n"
        "FullScreenScreenShot=,Shift+Print,Capture Entire Desktop\n");
    const QVariantMap expected {
        {QStringLiteral("28"), kDisabled},
        {QStringLiteral("36"), kDisabled},
        {QStringLiteral("79"), hotKey(123, kCommandFlag | kControlFlag)},
        {QStringLiteral("81"), hotKey(124, kCommandFlag | kControlFlag)},
    };
    EXPECT_EQ(DesktopShortcutPreferences::kdeHotKeys(file), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kglobalshortcutsrc"));
    const DesktopShortcutPreferences prefs(DesktopShortcutPreferences::Desktop::Kde, {}, path);
    EXPECT_FALSE(prefs.symbolicHotKeys());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.toUtf8());
    out.close();
    EXPECT_EQ(prefs.symbolicHotKeys(), expected);
    EXPECT_EQ(prefs.watchedPaths(), QStringList {path});
}

TEST(DesktopShortcutPreferencesTest, ReadsGnomeKeyBindings)
{
    QStringList asked;
    const QMap<QString, QString> settings {
        {QStringLiteral("org.gnome.settings-daemon.plugins.media-keys/screenshot"), QStringLiteral("['<Shift>Print']")},
        {QStringLiteral("org.gnome.desktop.wm.keybindings/show-desktop"), QStringLiteral("@as []")},
        {QStringLiteral("org.gnome.desktop.wm.keybindings/switch-to-workspace-left"),
         QStringLiteral("['<Super>Page_Up', '<Control><Alt>Left']")},
        {QStringLiteral("org.gnome.desktop.wm.keybindings/switch-to-workspace-right"),
         QStringLiteral("['<Super>Unknown']")},
    };
    const DesktopShortcutPreferences prefs(
        DesktopShortcutPreferences::Desktop::Gnome,
        [&](const QString &schema, const QString &key) -> std::optional<QString> {
            asked.append(schema + u'/' + key);
            const auto it = settings.constFind(schema + u'/' + key);
            return it == settings.constEnd() ? std::nullopt : std::optional(it.value());
        },
        {});
    const QVariantMap expected {
        {QStringLiteral("28"), hotKey(105, kShiftFlag)},
        {QStringLiteral("36"), kDisabled},
        {QStringLiteral("79"), hotKey(116, kCommandFlag)},
    };
    EXPECT_EQ(prefs.symbolicHotKeys(), expected);
    // The shell's schema first, the older one when it has none.
    EXPECT_EQ(asked.first(), QStringLiteral("org.gnome.shell.keybindings/screenshot"));
}

TEST(XdgDesktopLauncherTest, AcceptsOnlyInstalledDesktopIds)
{
    const struct
    {
        const char *text;
        bool id;
    } rows[] = {{"firefox", true},
                {"org.gnome.Calculator.desktop", true},
                {"my_app-2", true},
                {"/usr/bin/xterm", false},
                {"../evil", false},
                {"a b", false},
                {"app;rm -rf", false},
                {"-option", false},
                {".hidden", false},
                {"", false}};
    for (const auto &row : rows)
        EXPECT_EQ(XdgDesktopLauncher::isDesktopId(QString::fromLatin1(row.text)), row.id) << row.text;

    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("applications")));
    const QString file = data.filePath(QStringLiteral("applications/org.example.Tool.desktop"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=true\n");
    out.close();
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_DATA_DIRS", data.filePath(QStringLiteral("none")).toUtf8());
    EXPECT_EQ(XdgDesktopLauncher::desktopFileOf(QStringLiteral("org.example.Tool")), file);
    EXPECT_EQ(XdgDesktopLauncher::desktopFileOf(QStringLiteral("org.example.Tool.desktop")), file);
    EXPECT_FALSE(XdgDesktopLauncher::desktopFileOf(QStringLiteral("org.example.Missing")));
    EXPECT_FALSE(XdgDesktopLauncher::desktopFileOf(file));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
}

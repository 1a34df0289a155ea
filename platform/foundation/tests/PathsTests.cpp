#include "platform/foundation/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using qv::Paths;

namespace {

constexpr const char *kVariables[] = {
    "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
    "QV_SHARED_SUPPORT_DIR", "QV_APP_SUPPORT_DIR", "QV_PREFERENCES_DIR",
    "QV_TMP_DIR", "QV_LAUNCH_AGENTS_DIR", "QV_PREFIX", "QV_UPDATER_RESOURCES_DIR",
    "QV_SKIN_TOOLKIT_RESOURCES_DIR",
    "QV_CONFIGURATOR_RESOURCES_DIR",
    "QV_USER_LOGS_DIR", "XDG_STATE_HOME",
};

// Every path variable cleared for the test and put back afterwards.
class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : kVariables) {
            if (qEnvironmentVariableIsSet(name))
                saved[name] = qgetenv(name);
            else
                saved[name] = std::nullopt;
            qunsetenv(name);
        }
        qputenv("HOME", QFile::encodeName(root("home")));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    QString root(const char *name) const { return dir.path() + u'/' + QLatin1String(name); }
    static void set(const char *name, const QString &value) { qputenv(name, QFile::encodeName(value)); }

    static mode_t modeOf(const QString &path)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return 0;
        return info.st_mode & 07777;
    }

    QTemporaryDir dir;
    std::map<const char *, std::optional<QByteArray>> saved;
};

TEST_F(PathsTest, OverridesWinOverXdgFolders)
{
    set("XDG_DATA_HOME", root("data"));
    set("XDG_CONFIG_HOME", root("config"));
    set("XDG_RUNTIME_DIR", root("runtime"));
    set("QV_SHARED_SUPPORT_DIR", root("shared"));
    set("QV_APP_SUPPORT_DIR", root("app"));
    set("QV_PREFERENCES_DIR", root("prefs") + u'/'); // trailing slash dropped
    set("QV_TMP_DIR", root("tmp"));
    set("QV_LAUNCH_AGENTS_DIR", root("agents"));
    set("QV_PREFIX", root("prefix"));

    EXPECT_EQ(Paths::sharedSupport(), root("shared"));
    EXPECT_EQ(Paths::userApplicationSupport(), root("app"));
    EXPECT_EQ(Paths::userPreferences(), root("prefs"));
    EXPECT_EQ(Paths::temporary(), root("tmp"));
    EXPECT_EQ(Paths::launchAgents(), root("agents"));
    EXPECT_EQ(Paths::installPrefix(), root("prefix"));
    EXPECT_EQ(Paths::binaries(), root("prefix") + "/bin");
    EXPECT_EQ(Paths::resources(), root("prefix") + "/share/quorvik");
    EXPECT_EQ(Paths::updaterResources(), root("prefix") + "/share/quorvik/QvUpdater");
    EXPECT_EQ(Paths::installedProgram("QvDeviceEngine"), root("prefix") + "/bin/QvDeviceEngine");
    EXPECT_EQ(Paths::installedProgram("a/b"), QString());
    EXPECT_EQ(Paths::installedProgram(".."), QString());
    EXPECT_EQ(Paths::updaterSharedSupport(), root("prefix") + "/libexec/quorvik/QvUpdater");
    EXPECT_EQ(Paths::packagedUserUnits(), root("prefix") + "/lib/systemd/user");
    EXPECT_EQ(Paths::udevRules(), root("prefix") + "/lib/udev/rules.d");
    EXPECT_EQ(Paths::polkitActions(), root("prefix") + "/share/polkit-1/actions");
    set("QV_UPDATER_RESOURCES_DIR", root("updater"));
    EXPECT_EQ(Paths::updaterResources(), root("updater"));
    EXPECT_EQ(Paths::skinToolkitResources(), root("prefix") + "/share/quorvik/skin-toolkit");
    set("QV_SKIN_TOOLKIT_RESOURCES_DIR", root("skin"));
    EXPECT_EQ(Paths::skinToolkitResources(), root("skin"));
    EXPECT_EQ(Paths::configuratorResources(), root("prefix") + "/share/quorvik/QuorvikVelmora");
    set("QV_CONFIGURATOR_RESOURCES_DIR", root("configurator"));
    EXPECT_EQ(Paths::configuratorResources(), root("configurator"));
    set("XDG_STATE_HOME", root("state"));
    EXPECT_EQ(Paths::userLogs(), root("state") + "/quorvik/Logs");
    set("QV_USER_LOGS_DIR", root("logs"));
    EXPECT_EQ(Paths::userLogs(), root("logs"));

    // Read again at every call.
    set("QV_TMP_DIR", root("other"));
    EXPECT_EQ(Paths::temporary(), root("other"));
}

TEST_F(PathsTest, DefaultsComeFromXdgFolders)
{
    set("XDG_DATA_HOME", root("data"));
    set("XDG_CONFIG_HOME", root("config"));
    set("XDG_RUNTIME_DIR", root("runtime"));

    EXPECT_EQ(Paths::sharedSupport(), root("data") + "/quorvik");
    EXPECT_EQ(Paths::userApplicationSupport(), root("data"));
    EXPECT_EQ(Paths::userPreferences(), root("config"));
    EXPECT_EQ(Paths::temporary(), root("runtime") + "/quorvik");
    EXPECT_EQ(Paths::launchAgents(), root("config") + "/systemd/user");
    EXPECT_FALSE(Paths::installPrefix().isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(Paths::installPrefix()));
}

TEST_F(PathsTest, MissingOrRelativeXdgFoldersFallBackToHome)
{
    const QString home = root("home");
    const QString userTmp = QStringLiteral("/tmp/quorvik-%1").arg(getuid());
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative XDG values" : "XDG values unset");
        if (relative) {
            set("XDG_DATA_HOME", "data");
            set("XDG_CONFIG_HOME", "config");
            set("XDG_RUNTIME_DIR", "runtime");
            set("XDG_STATE_HOME", "state");
        }
        EXPECT_EQ(Paths::sharedSupport(), home + "/.local/share/quorvik");
        EXPECT_EQ(Paths::userApplicationSupport(), home + "/.local/share");
        EXPECT_EQ(Paths::userPreferences(), home + "/.config");
        EXPECT_EQ(Paths::launchAgents(), home + "/.config/systemd/user");
        EXPECT_EQ(Paths::userLogs(), home + "/.local/state/quorvik/Logs");
        EXPECT_EQ(Paths::temporary(), userTmp);
    }
}

TEST_F(PathsTest, MapsFixedPathsToTheirRoots)
{
    set("QV_SHARED_SUPPORT_DIR", "/r/shared");
    set("QV_APP_SUPPORT_DIR", "/r/app");
    set("QV_PREFERENCES_DIR", "/r/prefs");
    set("QV_TMP_DIR", "/r/tmp");
    set("QV_LAUNCH_AGENTS_DIR", "/r/agents");
    set("QV_PREFIX", "/r/prefix");
    set("QV_USER_LOGS_DIR", "/r/logs");

    const struct
    {
        const char *fixed;
        const char *mapped; // "" = refused
    } cases[] = {
        {"/Library/Application Support/Quorvik/Shared/.qvData/QvDataStore", "/r/shared/Shared/.qvData/QvDataStore"},
        {"/Library/Application Support/Quorvik/.Devices/", "/r/shared/.Devices"},
        {"/Library/Application Support/Quorvik", "/r/shared"},
        {"~/Library/Application Support/Quorvik/PlugIns/Mouse", "/r/app/Quorvik/PlugIns/Mouse"},
        {"~/Library/Preferences/com.quorvikhub.QvUpdater.plist", "/r/prefs/com.quorvikhub.QvUpdater.plist"},
        {"/tmp/.DeviceList.plist", "/r/tmp/.DeviceList.plist"},
        {"~/Library/Logs/DiagnosticReports", "/r/logs/DiagnosticReports"},
        {"~/Library/Logs/../Preferences/x.plist", ""},
        {"/tmp/..hidden", "/r/tmp/..hidden"},
        {"/tmp/a//b/./c", "/r/tmp/a/b/c"},
        {"/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist", "/r/agents/com.quorvikhub.qvdeviceengine.service"},
        {"/Applications/Quorvik Velmora.app", "/r/prefix/bin/Quorvik Velmora.app"},
        {"/Applications/Quorvik Velmora.app/Contents/Resources/status_online.png",
         "/r/prefix/share/quorvik/QuorvikVelmora/status_online.png"},
        {"/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist",
         "/r/prefix/share/quorvik/QvUpdater/devicelist.plist"},
        {"/Library/Application Support/Quorvik/QvUpdater.app/Contents/SharedSupport/ComponentList/QvRelaunch",
         "/r/prefix/libexec/quorvik/QvUpdater/ComponentList/QvRelaunch"},
        {"/Library/Application Support/Quorvik/QvUpdater.app/Contents/ResourcesOther",
         "/r/shared/QvUpdater.app/Contents/ResourcesOther"},
        {"/Library/Frameworks/QvSkinToolkit.framework/Resources/button.png",
         "/r/prefix/share/quorvik/skin-toolkit/button.png"},
        {"/Library/Frameworks/QvSkinToolkit.framework/ResourcesX/a", "/Library/Frameworks/QvSkinToolkit.framework/ResourcesX/a"},
        // Not one of the fixed roots: unchanged.
        {"/tmpfoo/x", "/tmpfoo/x"},
        {"/Library/Application Support/QuorvikOther/x", "/Library/Application Support/QuorvikOther/x"},
        {"/Library/Application Support/Other", "/Library/Application Support/Other"},
        {"/usr/share/x", "/usr/share/x"},
        {"relative/file", "relative/file"},
        // Parent components never pass.
        {"/tmp/../etc/passwd", ""},
        {"/tmp/..", ""},
        {"/Library/Application Support/Quorvik/../../../etc", ""},
        {"~/Library/Preferences/../x.plist", ""},
        {"/Library/LaunchAgents/../x.plist", ""},
        {"/Applications/a/../../bin/sh", ""},
        {"/usr/../etc", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(Paths::map(QString::fromUtf8(c.fixed)), QString::fromUtf8(c.mapped));
    }
}

TEST_F(PathsTest, EnsureFolderCreatesPrivateFolders)
{
    const mode_t oldMask = ::umask(022);
    const QString top = root("a");
    const QString deep = top + "/b/c";
    EXPECT_TRUE(Paths::ensureFolder(deep));
    EXPECT_TRUE(Paths::ensureFolder(deep)); // already there
    for (const QString &folder : {top, top + "/b", deep})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();

    QFile file(root("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(Paths::ensureFolder(root("file")));
    EXPECT_FALSE(Paths::ensureFolder(root("file") + "/below"));
    EXPECT_FALSE(Paths::ensureFolder(QString()));
    ::umask(oldMask);
}

TEST_F(PathsTest, WorkingFoldersArePrivateAndFresh)
{
    const mode_t oldMask = ::umask(022);
    const QString temporary = root("tmp") + "/nested";
    set("QV_TMP_DIR", temporary);

    const QString first = Paths::makeWorkingFolder("QvUpdater");
    const QString second = Paths::makeWorkingFolder("QvUpdater");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    for (const QString &folder : {first, second}) {
        EXPECT_TRUE(folder.startsWith(temporary + "/QvUpdater")) << folder.toStdString();
        EXPECT_EQ(modeOf(folder), 0700u);
    }
    EXPECT_EQ(modeOf(temporary), 0700u);

    for (const char *bad : {"a/b", "..", "../x"})
        EXPECT_TRUE(Paths::makeWorkingFolder(bad).isEmpty()) << bad;
    ::umask(oldMask);
}

TEST_F(PathsTest, WorkingFolderRefusesARootOthersCanWrite)
{
    const QString temporary = root("shared-tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    ASSERT_EQ(::chmod(QFile::encodeName(temporary).constData(), 0777), 0);
    set("QV_TMP_DIR", temporary);
    EXPECT_TRUE(Paths::makeWorkingFolder("x").isEmpty());
}

} // namespace

#pragma once
// A machine with the whole suite installed, in a temporary folder: every root
// of the path module points into it, and every file the uninstaller knows of
// is there.

#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace qv::testing {

class UninstallerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        set("QV_SHARED_SUPPORT_DIR", "shared");
        set("QV_APP_SUPPORT_DIR", "app");
        set("QV_PREFERENCES_DIR", "prefs");
        set("QV_LAUNCH_AGENTS_DIR", "agents");
        set("QV_PREFIX", "prefix");
        unset("QV_UPDATER_RESOURCES_DIR");
        unset("QV_SKIN_TOOLKIT_RESOURCES_DIR");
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

    void set(const char *name, const char *folder)
    {
        remember(name);
        qputenv(name, QFile::encodeName(dir.filePath(QString::fromLatin1(folder))));
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }
    void remember(const char *name)
    {
        if (!saved.count(name))
            saved[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }

    static void makeFile(const QString &path, const QByteArray &content = "x")
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static bool exists(const QString &path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

    // Everything the suite installs, and the data it makes.
    void installSuite(bool withDevices)
    {
        const QString shared = Paths::sharedSupport();
        if (withDevices)
            makeFile(shared + "/.Devices/devices.plist");
        makeFile(shared + "/Shared/.qvData/QvDataStore");
        makeFile(shared + "/.DTData/data");
        makeFile(shared + "/other-data");
        makeFile(Paths::userApplicationSupport() + "/Quorvik/PlugIns/Mouse/plugin.so");
        makeFile(Paths::launchAgents() + "/com.quorvik.qvupdater.service");
        makeFile(Paths::launchAgents() + "/com.quorvikhub.qvdeviceengine.service");
        makeFile(Paths::userPreferences() + "/com.quorvikhub.QvUpdater.plist");
        makeFile(Paths::userPreferences() + "/com.quorvikhub.QuorvikVelmora.plist");
        makeFile(Paths::userPreferences() + "/QuorvikHub.plist");
        makeFile(Paths::userPreferences() + "/com.example.other.plist");
        for (const char *program : {"QuorvikVelmora", "QvDeviceEngine", "QvUpdater", "qv-devinfo", "QuorvikHid",
                                    "QvVelmoraUninstaller"})
            makeFile(Paths::installedProgram(QString::fromLatin1(program)));
        makeFile(Paths::resources() + "/QuorvikHid.plist");
        makeFile(Paths::updaterResources() + "/devicelist.plist");
        makeFile(Paths::updaterSharedSupport() + "/ComponentList/QvRelaunch");
        makeFile(Paths::helperPrograms() + "/QvUninstallHelper");
        makeFile(Paths::packagedUserUnits() + "/quorvikhid.service");
        makeFile(Paths::udevRules() + "/70-quorvikhid.rules");
        makeFile(Paths::polkitActions() + "/com.quorvikhub.uninstaller.policy");
        makeFile(Paths::skinToolkitResources() + "/button.png");
    }

    QTemporaryDir dir;
    std::map<const char *, std::optional<QByteArray>> saved;
};

} // namespace qv::testing

#include "Common/tests/QvKeychainTestSupport.h"
#include "platform/session/FakeSystemReboot.h"
#include "tools/relaunch/tests/RecordingCommandRunner.h"
#include "tools/uninstaller/QvUninstallerWindow.h"
#include "tools/uninstaller/QvVelmoraUninstaller.h"
#include "tools/uninstaller/tests/FakePrivilegedRunner.h"
#include "tools/uninstaller/tests/UninstallerFixture.h"

#include <QAbstractButton>
#include <QLabel>


#include <memory>

namespace qv {
namespace {

constexpr auto kFailMessage =
    "Sorry, an error occurred and the uninstallation process for Quorvik Velmora was not completed.";
constexpr auto kDoneMessage = "The Quorvik Velmora was successfully uninstalled.";

std::string lines(const QStringList &list)
{
    return list.join(u'\n').toStdString();
}

class QvVelmoraUninstallerTest : public testing::UninstallerFixture
{
protected:
    void SetUp() override
    {
        UninstallerFixture::SetUp();
        keychain = [this](const QString &service) {
            ++keychainCalls;
            EXPECT_EQ(service, "QUORVIK_KEYCHAIN_SERVICE");
            return keychainResult ? *keychainResult : QvKeychainServices(service).deleteAllItems();
        };
        window = std::make_unique<QvUninstallerWindow>();
        uninstaller = std::make_unique<QvVelmoraUninstaller>(
            QvVelmoraUninstaller::Services {privileged, commands, reboot, [this](const QString &service) { return keychain(service); }},
            window.get(), window->mainButton(), window->quitButton(), window->messageField(), window->detailField());
        window->show();
    }

    void click() { window->mainButton()->click(); }

    // A fresh machine and fresh fakes within one test.
    void reset()
    {
        uninstaller.reset();
        window.reset();
        TearDown();
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        privileged = testing::FakePrivilegedRunner();
        commands.calls.clear();
        reboot.requests = 0;
        keychainCalls = 0;
        SetUp();
    }

    // The main removal's paths, in order, as the original list names them.
    QStringList expectedRemoval(bool withDevices) const
    {
        const QString shared = Paths::sharedSupport();
        const QString agents = Paths::launchAgents();
        const QStringList updater {Paths::installedProgram("QvUpdater"), Paths::installedProgram("qv-devinfo"),
                                   Paths::updaterResources(), Paths::updaterSharedSupport()};
        const QStringList prefs {Paths::userPreferences() + "/com.quorvikhub.QuorvikVelmora.plist",
                                 Paths::userPreferences() + "/com.quorvikhub.QvUpdater.plist"};
        if (withDevices) {
            return QStringList {agents + "/com.quorvik.qvupdater.service",
                                Paths::installedProgram("QuorvikVelmora"),
                                Paths::userApplicationSupport() + "/Quorvik",
                                agents + "/com.quorvikhub.qvdeviceengine.service",
                                Paths::installedProgram("QvDeviceEngine")}
                   + updater + QStringList {shared + "/Shared", shared + "/.DTData"} + prefs;
        }
        return QStringList {Paths::packagedUserUnits() + "/quorvikhid.service",
                            Paths::udevRules() + "/70-quorvikhid.rules",
                            Paths::installedProgram("QuorvikHid"),
                            Paths::resources() + "/QuorvikHid.plist",
                            agents + "/com.quorvik.qvupdater.service",
                            agents + "/com.quorvikhub.qvdeviceengine.service",
                            Paths::installedProgram("QuorvikVelmora"),
                            shared,
                            Paths::installedProgram("QvDeviceEngine")}
               + updater + QStringList {Paths::userApplicationSupport() + "/Quorvik"} + prefs;
    }

    testing::FakePrivilegedRunner privileged;
    testing::RecordingCommandRunner commands;
    FakeSystemReboot reboot;
    std::optional<KeychainResult> keychainResult = KeychainResult::NotFound;
    int keychainCalls = 0;
    std::function<KeychainResult(const QString &)> keychain;
    std::unique_ptr<QvUninstallerWindow> window;
    std::unique_ptr<QvVelmoraUninstaller> uninstaller;
};

TEST_F(QvVelmoraUninstallerTest, RemovesThePartsListInOrderForBothDeviceCases)
{
    for (const bool withDevices : {true, false}) {
        SCOPED_TRACE(withDevices ? "with .Devices" : "without .Devices");
        reset();
        installSuite(withDevices);

        click();

        EXPECT_EQ(lines(uninstaller->removed()), lines(expectedRemoval(withDevices)));
        EXPECT_TRUE(uninstaller->failures().isEmpty()) << lines(uninstaller->failures());
        QStringList units {"systemctl --user disable --now com.quorvik.qvupdater.service",
                           "systemctl --user disable --now com.quorvikhub.qvdeviceengine.service"};
        if (!withDevices)
            units.append("systemctl --user disable --now quorvikhid.service");
        EXPECT_EQ(lines(commands.calls), lines(units));
        EXPECT_EQ(privileged.prompts, 1);
        QStringList keys;
        for (const QStringList &request : privileged.requests)
            keys.append(request.join(u'+'));
        EXPECT_EQ(lines(keys), withDevices ? lines({"configurator", "engine",
                                                    "updater+updater-info-tool+updater-resources+updater-components"})
                                           : lines({"driver-unit+driver-rule", "driver-host+driver-settings",
                                                    "configurator",
                                                    "engine+updater+updater-info-tool+updater-resources+updater-components"}));

        // The driver host and the device data stay only with ".Devices".
        EXPECT_EQ(exists(Paths::installedProgram("QuorvikHid")), withDevices);
        EXPECT_EQ(exists(Paths::packagedUserUnits() + "/quorvikhid.service"), withDevices);
        EXPECT_EQ(exists(Paths::sharedSupport() + "/.Devices/devices.plist"), withDevices);
        EXPECT_EQ(exists(Paths::sharedSupport() + "/other-data"), withDevices);
        EXPECT_FALSE(exists(Paths::sharedSupport() + "/.DTData"));
        EXPECT_FALSE(exists(Paths::installedProgram("QvDeviceEngine")));
        // Only names with the maker's domain word, case as written.
        EXPECT_TRUE(exists(Paths::userPreferences() + "/QuorvikHub.plist"));
        EXPECT_TRUE(exists(Paths::userPreferences() + "/com.example.other.plist"));
        // The uninstaller stays until RESTART.
        EXPECT_TRUE(exists(Paths::installedProgram("QvVelmoraUninstaller")));

        EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::RestartPage);
        EXPECT_EQ(window->mainButton()->text(), "RESTART");
        EXPECT_EQ(window->messageField()->text(), kDoneMessage);
        EXPECT_FALSE(window->quitButton()->isVisible());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(reboot.requests, 0);
    }
}

TEST_F(QvVelmoraUninstallerTest, AFailingRemovalEndsOnTheFailurePageNamingIt)
{
    installSuite(false);
    privileged.failingKeys = {"configurator"};
    int quits = 0;
    QObject::connect(uninstaller.get(), &QvVelmoraUninstaller::quitRequested, [&] { ++quits; });

    click();

    EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::FailPage);
    EXPECT_EQ(window->messageField()->text(), kFailMessage);
    EXPECT_EQ(window->mainButton()->text(), "Quit");
    EXPECT_FALSE(window->quitButton()->isVisible());
    EXPECT_TRUE(window->detailField()->text().remove(QChar(0x200B)).contains(
        Paths::installedProgram("QuorvikVelmora") + ": refused by the test"))
        << window->detailField()->text().toStdString();
    // The rest was still removed, one after the other.
    EXPECT_FALSE(exists(Paths::sharedSupport()));
    EXPECT_TRUE(exists(Paths::installedProgram("QuorvikVelmora")));

    click();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(privileged.frees, 1);
    EXPECT_EQ(reboot.requests, 0);
}

TEST_F(QvVelmoraUninstallerTest, ACancelledPromptRemovesNothing)
{
    installSuite(false);
    privileged.grant = false;

    click();

    EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::FailPage);
    EXPECT_EQ(window->messageField()->text(), kFailMessage);
    EXPECT_EQ(window->mainButton()->text(), "Quit");
    EXPECT_TRUE(uninstaller->removed().isEmpty());
    EXPECT_TRUE(privileged.requests.isEmpty());
    EXPECT_TRUE(commands.calls.isEmpty());
    EXPECT_EQ(keychainCalls, 0);
    EXPECT_TRUE(exists(Paths::sharedSupport() + "/Shared/.qvData/QvDataStore"));
    EXPECT_TRUE(exists(Paths::userPreferences() + "/com.quorvikhub.QvUpdater.plist"));
}

TEST_F(QvVelmoraUninstallerTest, TheRememberedAccountDecidesThePage)
{
    const struct
    {
        KeychainResult result;
        int page;
    } cases[] = {
        {KeychainResult::Deleted, QvVelmoraUninstaller::RestartPage},
        {KeychainResult::NotFound, QvVelmoraUninstaller::RestartPage},
        {KeychainResult::Refused, QvVelmoraUninstaller::FailPage},
        {KeychainResult::Failed, QvVelmoraUninstaller::FailPage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.result));
        reset();
        keychainResult = c.result;
        click();
        EXPECT_EQ(uninstaller->page(), c.page);
    }
}

TEST_F(QvVelmoraUninstallerTest, TheAccountItemGoesFromTheTestKeyring)
{
    if (!testing::secretServiceRuns())
        GTEST_SKIP() << "no Secret Service on the session bus";
    keychainResult.reset();
    ASSERT_EQ(testing::writeKeychainItem(QvKeychainServices::serviceName(), "ada@example.com", "secret"),
              QKeychain::NoError);
    click();
    EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::RestartPage);
    EXPECT_EQ(testing::readKeychainItem(QvKeychainServices::serviceName(), "ada@example.com"),
              QKeychain::EntryNotFound);

    // Without an item: the done page all the same.
    reset();
    keychainResult.reset();
    click();
    EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::RestartPage);
}

TEST_F(QvVelmoraUninstallerTest, RestartRemovesTheUninstallerThenRestarts)
{
    installSuite(true);
    int quits = 0;
    QObject::connect(uninstaller.get(), &QvVelmoraUninstaller::quitRequested, [&] { ++quits; });
    click();
    ASSERT_EQ(uninstaller->page(), QvVelmoraUninstaller::RestartPage);
    privileged.requests.clear();

    click();

    ASSERT_EQ(privileged.requests.size(), 2);
    EXPECT_EQ(lines(privileged.requests.first()), lines({"uninstaller", "helper-programs", "polkit-action"}));
    EXPECT_EQ(lines(privileged.requests.last()), lines({"skin-toolkit-resources"}));
    EXPECT_FALSE(exists(Paths::installedProgram("QvVelmoraUninstaller")));
    EXPECT_FALSE(exists(Paths::helperPrograms()));
    EXPECT_FALSE(exists(Paths::polkitActions() + "/com.quorvikhub.uninstaller.policy"));
    EXPECT_FALSE(exists(Paths::skinToolkitResources()));
    EXPECT_EQ(reboot.requests, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(privileged.frees, 1);
}

TEST_F(QvVelmoraUninstallerTest, NoRestartWhenTheUninstallerCannotBeRemoved)
{
    installSuite(true);
    click();
    privileged.failingKeys = {"uninstaller"};
    click();
    EXPECT_EQ(uninstaller->page(), QvVelmoraUninstaller::FailPage);
    EXPECT_EQ(reboot.requests, 0);
}

TEST_F(QvVelmoraUninstallerTest, QuitAndCloseQuitFromTheStartPage)
{
    int quits = 0;
    QObject::connect(uninstaller.get(), &QvVelmoraUninstaller::quitRequested, [&] { ++quits; });
    window->quitButton()->click();
    window->close();
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(privileged.prompts, 0);
    EXPECT_EQ(privileged.frees, 0); // nothing to give up
}

TEST_F(QvVelmoraUninstallerTest, LinksPlantedAtListedPathsGoAsLinksOnly)
{
    installSuite(true);
    const QString outside = dir.filePath("outside");
    makeFile(outside + "/precious");
    makeFile(outside + "/program");
    const QString dtData = Paths::sharedSupport() + "/.DTData";
    ASSERT_TRUE(QDir(dtData).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, dtData));
    const QString engine = Paths::installedProgram("QvDeviceEngine");
    ASSERT_TRUE(QFile::remove(engine));
    ASSERT_TRUE(QFile::link(outside + "/program", engine));
    ASSERT_TRUE(QFile::link(outside, Paths::userApplicationSupport() + "/Quorvik/PlugIns/link"));

    click();

    EXPECT_TRUE(uninstaller->failures().isEmpty()) << lines(uninstaller->failures());
    EXPECT_FALSE(exists(dtData));
    EXPECT_FALSE(exists(engine));
    EXPECT_TRUE(exists(outside + "/precious"));
    EXPECT_TRUE(exists(outside + "/program"));
}

} // namespace
} // namespace qv

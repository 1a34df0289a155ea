// The migration of an older product's cloud profiles end to end: the main
// controller with the real cloud client and the migration service's own
// migration client against the test cloud service, the pull side's regular
// profile pull, the store plug-in in a temporary root, and the test rules
// (testing/fixtures/migration: "Kestrel" takes over "Kestrel Mk1" and
// "Kestrel Lite").
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/Sync/QvSettingListPellux.h"
#include "apps/updater/tests/CloudSyncRig.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>

namespace QvMigrationEndToEndTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;
using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

const QString kNewer = QStringLiteral("Kestrel"); // product id 140 in the device tables
constexpr int kNewerPID = 140;

struct Put
{
    QString path;
    QVariantMap profile;
};

class QvMigrationEndToEnd : public qv::updater::testing::CloudSyncRig
{
protected:
    void start(const QByteArray &answers = "{}")
    {
        startRig(answers, {.pulls = true, .migrationRules = QStringLiteral(QV_MIGRATION_FIXTURES "/migration.plist")});
    }

    void signIn()
    {
        signInAccount();
        spinFor(1s);
    }

    // Profiles of a product in the cloud, as the updater uploads them.
    void seed(const QString &product, const QList<QVariantMap> &profiles)
    {
        const qsizetype before = puts().size();
        for (const QVariantMap &profile : profiles) {
            const QString uuid = profile.value("UUID").toString();
            controller->postDataToPellux({{"Name", uuid + ".xml"},
                                          {"OriginalSize", 0},
                                          {"Path", QStringLiteral("Devices\\%1\\Profiles").arg(product)},
                                          {"Contents", QvCoreDataController::convertProfileDictToXML(profile).value_or("")},
                                          {"Version", ""},
                                          {"Product", product}},
                                         1);
        }
        ASSERT_TRUE(spinUntil([&] { return puts().size() == before + profiles.size() && controller->_callSync == 0; }));
    }

    // The newer product connected, and the pull of its profiles.
    void connect()
    {
        ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", kNewer}, {"PID", kNewerPID}, {"VID", 1234}, {"DeviceType", "Keyboard"}}), 0);
        controller->_supportedDevices = {kNewerPID};
    }
    void connectAndPull()
    {
        connect();
        connectProduct(kNewerPID, kNewer);
        ASSERT_EQ(pull->pullProductProfileFromServer(kNewer), 0);
    }

    QVariantMap state() const { return controller->_productsOnVelmoraMigration.value(kNewer).toMap(); }
    bool idle() const
    {
        return !state().isEmpty() && !state().value("IsOnMigration").toBool()
            && !state().value("IsCheckingMigration").toBool() && state().value("NumberOfMigration").toInt() == 0;
    }

    // The settings uploads with their profile documents read back.
    QList<Put> puts() const
    {
        QList<Put> out;
        for (const Request &request : settingRequests())
            if (request.path == u"/1/setting/put")
                out.append({element(request.body, "Path"),
                            QvSettingListPellux::convertProfileXMLToDict(QString::fromUtf8(
                                QByteArray::fromBase64(element(request.body, "Data").toLatin1())))});
        return out;
    }
    // The settings-list requests for a path.
    int listRequests(const QString &path) const
    {
        int count = 0;
        for (const QJsonObject &entry : server.logEntries())
            count += entry.value("path").toString() == u"/1/settingslist/get" && entry.value("body").toString().contains(path);
        return count;
    }

};

TEST_F(QvMigrationEndToEnd, ANewerProductWithoutProfilesTakesOverTheOlderProductsProfiles)
{
    start();
    signIn();
    // "Work" switches to "Play" with one of its buttons.
    seed("Kestrel Mk1", {QVariantMap {{"ProfileName", "Work"}, {"UUID", "OLD-WORK"}, {"Autoswitch", true},
                          {"Application", QVariantMap {{"Name", "Editor"}, {"Path", "/opt/e"}}},
                          // The document carries the mode inside its LED list.
                          {"LEDList", QVariantList {QVariantMap {{"id", 5}}}}, {"LEDRGBMode", "BASIC"},
                          {"ButtonList", QVariantList {QVariantMap {{"id", 2}, {"Assignment", "PROFILE"}, {"UUID", "OLD-PLAY"}}}}},
                         QVariantMap {{"ProfileName", "Play"}, {"UUID", "OLD-PLAY"}}});
    seed("Kestrel Lite", {QVariantMap {{"ProfileName", "Travel"}, {"UUID", "OLD-TRAVEL"}}});
    const qsizetype seeded = puts().size();
    ASSERT_EQ(bridge->getProfileCountForDevice(kNewer), 0);

    connectAndPull();
    ASSERT_TRUE(spinUntil([&] { return idle(); }));
    ASSERT_TRUE(spinUntil([&] { return puts().size() == seeded + 3 && controller->_callSync == 0; }));
    spinFor(1s);
    const int ownLists = listRequests("%Devices\\Kestrel\\Profiles%");
    EXPECT_GE(ownLists, 2); // the pull and the check
    EXPECT_EQ(listRequests("%Devices\\Kestrel Mk1\\Profiles%"), 1);
    EXPECT_EQ(listRequests("%Devices\\Kestrel Lite\\Profiles%"), 1);

    // Stored for the newer product and posted as its own, with new UUIDs.
    const QList<Put> posted = puts().mid(seeded);
    ASSERT_EQ(posted.size(), 3);
    QMap<QString, QVariantMap> byName;
    for (const Put &put : posted) {
        EXPECT_EQ(put.path, "Devices\\Kestrel\\Profiles");
        byName.insert(put.profile.value("ProfileName").toString(), put.profile);
    }
    ASSERT_EQ(byName.keys(), (QStringList {"Play", "Travel", "Work"}));
    EXPECT_EQ(bridge->getProfileCountForDevice(kNewer), 3);
    for (const QVariantMap &profile : byName) {
        const QString uuid = profile.value("UUID").toString();
        EXPECT_FALSE(uuid.startsWith("OLD-")) << uuid.toStdString();
        const QVariantMap stored = bridge->getProfileUUID(uuid, kNewer);
        EXPECT_EQ(stored.value("ProfileName"), profile.value("ProfileName"));
        EXPECT_FALSE(stored.value("Autoswitch").toBool());
        EXPECT_TRUE(stored.value("Application").toMap().value("Name").toString().isEmpty());
    }
    const QVariantMap work = bridge->getProfileUUID(byName.value("Work").value("UUID").toString(), kNewer);
    EXPECT_EQ(work.value("ButtonList").toList().value(0).toMap().value("UUID"), byName.value("Play").value("UUID"));
    // The rule's "GameMode" is not added; its "LEDRGBMode" is derived again
    // from the LED list by the store and the document, so it is not seen here.
    EXPECT_FALSE(work.contains("GameMode"));
    EXPECT_FALSE(byName.value("Work").contains("GameMode"));

    // Idle again; no new check follows.
    EXPECT_TRUE(idle());
    EXPECT_FALSE(controller->checkVelmoraMigrationForProduct(kNewer));
    spinFor(500ms);
    EXPECT_EQ(listRequests("%Devices\\Kestrel\\Profiles%"), ownLists);
}

TEST_F(QvMigrationEndToEnd, ACheckReplyListingTheNewerProductsOwnProfilesFetchesNothing)
{
    start();
    signIn();
    seed("Kestrel Mk1", {QVariantMap {{"ProfileName", "Work"}, {"UUID", "OLD-WORK"}}});
    seed(kNewer, {QVariantMap {{"ProfileName", "Own"}, {"UUID", "OWN-1"}}});
    // The store holds none of them; the pull's own reply is left out here.
    connect();
    ASSERT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
    EXPECT_TRUE(controller->isCheckingMigrationForProduct(kNewer));
    ASSERT_TRUE(spinUntil([&] { return idle(); }));
    spinFor(1500ms);
    EXPECT_EQ(listRequests("%Devices\\Kestrel Mk1\\Profiles%"), 0);
    EXPECT_EQ(bridge->getProfileCountForDevice(kNewer), 0);
}

TEST_F(QvMigrationEndToEnd, ALostCheckReplyBlocksTheProductUntilSignOut)
{
    start(R"({"/1/settingslist/get": {"delayMs": 60000}})");
    signIn();
    controller->_supportedDevices = {kNewerPID};
    ASSERT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
    spinFor(500ms);
    EXPECT_TRUE(controller->isCheckingMigrationForProduct(kNewer));
    EXPECT_FALSE(controller->checkVelmoraMigrationForProduct(kNewer)); // no second check this session

    controller->logoutUser();
    EXPECT_TRUE(controller->_productsOnVelmoraMigration.isEmpty());
    signIn();
    controller->_supportedDevices = {kNewerPID};
    EXPECT_TRUE(controller->checkVelmoraMigrationForProduct(kNewer));
}

} // namespace
} // namespace QvMigrationEndToEndTests

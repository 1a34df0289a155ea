// The migration service over a recording cloud client and a recording
// delegate: its requests, the routing of its replies, the rules file and the
// conversion of profiles and macros; and the main controller's duplicate-name rule.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/tests/UpdaterFixtures.h"
#include "testing/updater-fakes/QvRecordingCloudClient.h"
#include "testing/updater-fakes/QvRecordingOfflineService.h"

#include <gtest/gtest.h>

namespace QvMigrationServiceTests {
namespace {

using namespace qv::updater;

const QString kRules = QStringLiteral(QV_MIGRATION_FIXTURES "/migration.plist");

struct Delegate : QvMigrationServiceProtocol
{
    void processMigrationServiceResponse(const QVariantMap &reply) override { migration.append(reply); }
    bool isConnected() override { return connected; }
    void handleServerReachabilityCaseWithStatus(bool reachable, const QVariantMap &) override
    {
        reachability.append(reachable);
    }
    void processImportProfilesFromDeviceResponse(const QVariantMap &reply) override { imports.append(reply); }
    QvOfflineService *offlineService() const override { return offline.get(); }

    bool connected = true;
    std::unique_ptr<QvRecordingOfflineService> offline =
        std::make_unique<QvRecordingOfflineService>(std::make_shared<QvUpdaterJournal>());
    QList<QVariantMap> migration;
    QList<QVariantMap> imports;
    QList<bool> reachability;
};

class QvMigrationServiceTest : public ::testing::Test
{
protected:
    QvMigrationService make(const QString &rules = kRules)
    {
        return QvMigrationService(&delegate, {[this] { return std::make_unique<QvRecordingCloudClient>(cloud); },
                                              rules, &tables});
    }

    QvDeviceInfo tables {qv::updater::testing::fixtureFolder()};
    std::shared_ptr<QvRecordingCloudClient::Record> cloud = std::make_shared<QvRecordingCloudClient::Record>();
    Delegate delegate;
};

QString profileXml(const QVariantMap &profile)
{
    // The converter gives the document as the cloud carries it, in Base64.
    return QString::fromUtf8(
        QByteArray::fromBase64(QvCoreDataController::convertProfileDictToXML(profile).value_or(QString()).toLatin1()));
}

TEST_F(QvMigrationServiceTest, RulesComeFromTheFileAndAMissingFileGivesNone)
{
    QvMigrationService service = make();
    EXPECT_TRUE(service.hasAutoMigrateSupportForProductName("Kestrel"));
    EXPECT_TRUE(service.hasAutoMigrateSupportForPID(140));
    EXPECT_FALSE(service.hasAutoMigrateSupportForProductName("Orrin RGB"));
    EXPECT_EQ(service.supportedOldProductsForProduct("Kestrel").size(), 2);
    EXPECT_TRUE(service.supportedOldProductsForProduct("Vesper").isEmpty()); // a rule without older products
    EXPECT_TRUE(service.supportedOldProductsForProduct("").isEmpty());
    EXPECT_EQ(service.supportedProducts(), (QStringList {"Kestrel", "Vesper"}));
    EXPECT_EQ(service.getPIDForSupportedProductName("Kestrel"), "140");
    EXPECT_EQ(service.getSupportedProductNameForPID("140"), "Kestrel");
    EXPECT_TRUE(service.getSupportedProductNameForPID(4242).isNull());

    QvMigrationService none = make(QStringLiteral("/no/such/migration.plist"));
    EXPECT_TRUE(none.supportedProducts().isEmpty());
    const QVariantMap item {{"Name", "P1.xml"}, {"Product", "Kestrel"}, {"Data", QVariantMap {{"GameMode", false}}}};
    EXPECT_EQ(none.convertedProfileDict(item), item);
}

TEST_F(QvMigrationServiceTest, RequestsGoOutOnlyConnectedOnlineAndWithCredentials)
{
    QvMigrationService service = make();
    const QVariantMap info {{"Name", "Kestrel Mk1"}, {"ForProductName", "Kestrel"}, {"ID", "ann"}, {"Token", "t"},
                            {"ForAppID", "1001"}};
    service.migrateProduct(info);
    ASSERT_EQ(cloud->requests.size(), 1);
    EXPECT_EQ(cloud->requests.at(0).operation, 14);
    EXPECT_EQ(cloud->requests.at(0).data,
              (QVariantMap {{"Path", "%Devices\\Kestrel Mk1\\Profiles%"}, {"ForProductName", "Kestrel"},
                            {"ForAppID", "1001"}, {"ProductName", "Pellux"}, {"Version", ""}, {"ForMigration", true},
                            {"ID", "ann"}, {"Token", "t"}}));
    service.getDeviceListFromPelluxWithInfo({{"ID", "ann"}, {"Token", "t"}});
    ASSERT_EQ(cloud->requests.size(), 2);
    EXPECT_EQ(cloud->requests.at(1).operation, 22);
    EXPECT_EQ(cloud->requests.at(1).data.value("ForAppID"), "1100");
    EXPECT_EQ(cloud->requests.at(1).data.value("ForMigration"), true);

    struct Row
    {
        const char *name;
        bool connected;
        bool offlineMode;
        QVariantMap info;
    };
    QVariantMap noToken = info;
    noToken.remove("Token");
    QVariantMap noID = info;
    noID.remove("ID");
    for (const Row &row : {Row {"not connected", false, false, info}, Row {"offline mode", true, true, info},
                           Row {"no token", true, false, noToken}, Row {"no id", true, false, noID}}) {
        delegate.connected = row.connected;
        delegate.offline->setOfflineMode(row.offlineMode);
        service.checkMigrationForProduct(row.info);
        service.getDeviceListFromPelluxWithInfo(row.info);
        EXPECT_EQ(cloud->requests.size(), 2) << row.name;
    }
}

TEST_F(QvMigrationServiceTest, RepliesAreRoutedByTheirTag)
{
    QvMigrationService service = make();
    const QVariantMap contents {{"P1.xml", QVariantMap {{"Name", "P1.xml"}, {"Path", "Devices\\Kestrel Mk1\\Profiles"},
                                                        {"Data", profileXml({{"ProfileName", "Work"}, {"UUID", "P1"}})}}}};
    struct Row
    {
        const char *name;
        QVariantMap reply;
        int migration;
        int imports;
        bool reachable;
    };
    const Row rows[] = {
        {"check", {{"Operation", 14}, {"ForAppID", "1000"}, {"ForProductName", "Kestrel"}}, 1, 0, true},
        {"import", {{"Operation", 14}, {"ForAppID", "1106"}}, 0, 1, true},
        {"other tag", {{"Operation", 14}, {"ForAppID", "1300"}}, 0, 0, true},
        {"device list", {{"Operation", 22}, {"ForAppID", "1101"}}, 1, 0, true},
        {"other operation", {{"Operation", 15}, {"ForAppID", "1000"}}, 0, 0, true},
        {"logout", {{"Operation", 18}}, 0, 0, false},
        {"server status", {{"Operation", 14}, {"ForAppID", "1000"}, {"Server-Status", 0}}, 1, 0, false},
        {"no operation", {{"ForAppID", "1000"}}, 0, 0, false},
    };
    for (const Row &row : rows) {
        delegate.migration.clear();
        delegate.imports.clear();
        delegate.reachability.clear();
        service.didReceiveResponse(row.reply);
        EXPECT_EQ(delegate.migration.size(), row.migration) << row.name;
        EXPECT_EQ(delegate.imports.size(), row.imports) << row.name;
        EXPECT_EQ(delegate.reachability.size(), row.reachable ? 1 : 0) << row.name;
        EXPECT_TRUE(delegate.reachability.value(0, true)) << row.name;
        if (row.migration == 1) {
            EXPECT_EQ(delegate.migration.first(), row.reply) << row.name; // unchanged
        }
    }

    // A fetch reply reaches the delegate converted for its newer product.
    delegate.migration.clear();
    service.didReceiveResponse({{"Operation", 14}, {"ForAppID", "1001"}, {"ForProductName", "Kestrel"}, {"Contents", contents}});
    ASSERT_EQ(delegate.migration.size(), 1);
    const QVariantMap converted = delegate.migration.first().value("Contents").toMap();
    ASSERT_EQ(converted.size(), 1);
    const QVariantMap item = converted.first().toMap();
    EXPECT_NE(item.value("Name"), "P1.xml");
    EXPECT_EQ(converted.firstKey(), item.value("Name").toString());
    EXPECT_EQ(item.value("Path"), "Devices\\Kestrel\\Profiles");
    EXPECT_EQ(item.value("Product"), "Kestrel");
    EXPECT_EQ(delegate.migration.first().value("ForProductName"), "Kestrel");
}

TEST_F(QvMigrationServiceTest, AConvertedProfileHasNewUUIDsAndItsReferencesFollow)
{
    QvMigrationService service = make();
    const QVariantMap workData {
        {"ProfileName", "Work"},
        {"UUID", "P1"},
        {"Autoswitch", true},
        {"Application", QVariantMap {{"Name", "Editor"}}},
        {"ButtonList", QVariantList {QVariantMap {{"id", 1}, {"Assignment", "MACRO"}, {"UUID", "M1"}},
                                     QVariantMap {{"id", 2}, {"Assignment", "PROFILE"}, {"UUID", "P2"}},
                                     QVariantMap {{"id", 3}, {"Assignment", "MACRO"}, {"UUID", "M9"}}}},
        {"Keymap", QVariantMap {{"KeymapItem", QVariantList {QVariantMap {
                       {"DpadButtonsList", QVariantList {QVariantMap {{"id", "3"}, {"UUID", "M1"}}}}}}}}},
        {"Page", QVariantList {QVariantMap {{"DKMList", QVariantList {QVariantMap {{"id", "D1"}, {"UUID", "P2"}}}}}}},
    };
    const QVariantMap request {
        {"ForProductName", "Kestrel"},
        {"MacroMatchingKeys", QVariantMap {{"M1", "NEW-M1"}}},
        {"Contents", QVariantMap {{"P1.xml", QVariantMap {{"Name", "P1.xml"}, {"Path", "Devices\\Kestrel Mk1\\Profiles"},
                                                          {"Data", profileXml(workData)}}},
                                  {"P2.xml", QVariantMap {{"Name", "P2.xml"}, {"Path", "Devices\\Kestrel Mk1\\Profiles"},
                                                          {"Data", profileXml({{"ProfileName", "Play"}, {"UUID", "P2"}})}}}}},
    };
    const QVariantMap first = service.migratedProfileDictForPosting(request);
    ASSERT_EQ(first.size(), 2);
    QVariantMap work, play;
    for (const QVariant &value : first) {
        const QVariantMap data = value.toMap().value("Data").toMap();
        (data.value("ProfileName") == "Work" ? work : play) = data;
        EXPECT_EQ(value.toMap().value("Name").toString(), data.value("UUID").toString() + ".xml");
    }
    for (const QVariantMap &data : {work, play}) {
        EXPECT_EQ(data.value("Application"), QVariantMap());
        EXPECT_EQ(data.value("Autoswitch").toBool(), false);
        EXPECT_FALSE(QStringList({"P1", "P2"}).contains(data.value("UUID").toString()));
    }
    const QVariantList buttons = work.value("ButtonList").toList();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons.at(0).toMap().value("UUID"), "NEW-M1");          // a listed macro
    EXPECT_EQ(buttons.at(1).toMap().value("UUID"), play.value("UUID")); // the other converted profile
    EXPECT_EQ(buttons.at(2).toMap().value("UUID"), "M9");              // in no map
    EXPECT_TRUE(play.contains("ButtonList")); // none before: an empty list
    EXPECT_TRUE(play.value("ButtonList").toList().isEmpty());
    // A second conversion of the same reply gives other UUIDs.
    const QVariantMap second = service.migratedProfileDictForPosting(request);
    EXPECT_FALSE(second.contains(first.firstKey()));
    EXPECT_FALSE(second.contains(first.lastKey()));
    // Without a product path nothing converts.
    EXPECT_TRUE(service.migratedProfileDictForPosting({{"ForProductName", "Kestrel"}}).isEmpty());
}

TEST_F(QvMigrationServiceTest, AnOverwriteReplacesHeldKeysAndAddsNone)
{
    QvMigrationService service = make();
    // The rule of "Kestrel" overwrites "LEDRGBMode" with "ADVANCED" and "GameMode" with YES.
    const QVariantMap item {{"Name", "P1.xml"}, {"Product", "Kestrel"},
                            {"Data", QVariantMap {{"ProfileName", "Work"}, {"LEDRGBMode", "BASIC"}}}};
    EXPECT_EQ(service.convertedProfileDict(item).value("Data").toMap(),
              (QVariantMap {{"ProfileName", "Work"}, {"LEDRGBMode", "ADVANCED"}}));
    QVariantMap other = item;
    other.insert("Product", "Orrin RGB"); // no rule
    EXPECT_EQ(service.convertedProfileDict(other), other);
}

TEST_F(QvMigrationServiceTest, MacrosGetNewUUIDsAndTheirMap)
{
    QvMigrationService service = make();
    const QVariantMap converted = service.migratedMacroDictForPosting({{"Contents", QVariantMap {}}});
    EXPECT_EQ(converted, (QVariantMap {{"ConvertedMacros", QVariantMap()}}));
    EXPECT_EQ(QvMigrationService::migratedMacroDict({{"Name", "M1.xml"}}, {}), (QVariantMap {{"Name", "M1.xml"}}));
    EXPECT_EQ(QvMigrationService::migratedMacroDict({{"Name", "M1.xml"}, {"Data", QVariantMap {{"UUID", "M1"}}}},
                                                    {{"M1", "N1"}}),
              (QVariantMap {{"Name", "N1.xml"}, {"Data", QVariantMap {{"UUID", "N1"}}}}));
    EXPECT_FALSE(QvMigrationService::migratedMacroDict({{"Data", QVariantMap {}}}, {}));
    EXPECT_FALSE(QvMigrationService::migratedProfileDict({{"Data", QVariantMap {}}}, {}));
    EXPECT_EQ(QvMigrationService::getProductName({{"Contents", QVariantMap {{"M.xml", QVariantMap {{"Path", "Macros"}}}}}}),
              "Macros");
    EXPECT_EQ(QvMigrationService::getProductName({}), "");
}

TEST(QvUpdaterMainControllerDuplicateNames, ATakenNameGetsTheFirstFreeNumber)
{
    struct Row
    {
        const char *name;
        QStringList listed;
        QString given;
        QString expected; // null: the name stays
    };
    QStringList crowded {"Crowded"};
    for (int n = 1; n <= 120; ++n)
        crowded << QStringLiteral("Crowded [%1]").arg(n);
    const Row rows[] = {
        {"free", {"N"}, "M", QString()},
        {"taken", {"N", "N [1]"}, "N", "N [2]"},
        {"suffix given", {"N", "N [1]"}, "N [1]", "N [2]"},
        {"twenty characters", {"ABCDEFGHIJKLMNOPQRST"}, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP [1]"},
        {"sixteen characters", {"ABCDEFGHIJKLMNOP"}, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP [1]"},
        {"spaces before the bracket", {"Game  [3]"}, "Game  [3]", "Game [1]"},
        {"every number to 120 taken", crowded, "Crowded", "Crowded [121]"},
    };
    for (const Row &row : rows) {
        const QString answer = QvUpdaterMainController::checkForDuplicateName(row.listed, row.given);
        EXPECT_EQ(answer, row.expected) << row.name;
        EXPECT_EQ(answer.isNull(), row.expected.isNull()) << row.name;
    }
}

} // namespace
} // namespace QvMigrationServiceTests

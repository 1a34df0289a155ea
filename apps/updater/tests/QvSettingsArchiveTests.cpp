// The settings archive over the store plug-in in a temporary root: the
// export of a device's profiles, their lighting and their macros, the
// import into another device of the same type, a table of bad archives that
// change nothing, the configurator's operations through the main controller
// and qv-sync's two commands.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/Sync/QvSettingsArchive.h"
#include "apps/updater/Sync/QvStoreImportStore.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "apps/updater/tests/ImportFixture.h"
#include "apps/updater/tests/SyncToolRun.h"
#include "platform/foundation/ZipArchive.h"
#include "testing/updater-fakes/QvRecordingNotificationHandler.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>
#include <zip.h>

#include <list>

#include <sys/stat.h>

namespace QvSettingsArchiveTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const auto *const kBusAndStore = ::testing::AddGlobalTestEnvironment(new CloudSyncBusAndStore);

const QString kProName = QStringLiteral("Draxen Pro");
const QString kMiniName = QStringLiteral("Draxen Mini");
const QString kM1 = QStringLiteral("a0000000-0000-4000-8000-000000000001");
const QString kP1 = QStringLiteral("b0000000-0000-4000-8000-000000000001");
const QString kP2 = QStringLiteral("b0000000-0000-4000-8000-000000000002");
const QString kP9 = QStringLiteral("b0000000-0000-4000-8000-000000000009");
const QString kL1 = QStringLiteral("c0000000-0000-4000-8000-000000000001");
const QString kL2 = QStringLiteral("c0000000-0000-4000-8000-000000000002");
const QString kT1 = QStringLiteral("d0000000-0000-4000-8000-000000000001");

QVariantMap layer(const QString &uuid, const QString &effect)
{
    return {{"uuid", uuid},
            {"effect", effect},
            {"enabled", 1},
            {"template", "Breath"},
            {"Version", 2.0},
            {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}},
            {"Groups", QVariantList {QVariantMap {
                           {"id", 0},
                           {"Colors", QVariantList {QVariantMap {{"id", 2}, {"random", 0}, {"Red", 255}, {"Green", 1}, {"Blue", 0}}}},
                           {"Trigger", "AUTO"}}}}};
}

QVariantMap profile(const QString &uuid, const QString &name, const QVariantList &buttons)
{
    return {{"UUID", uuid}, {"ProfileName", name}, {"ButtonList", buttons}};
}

const QVariantMap kMacroButton {{"id", 1}, {"Assignment", "MACRO"}, {"UUID", kM1}};
const QVariantMap kProgramButton {{"id", 2}, {"Assignment", "APPLICATION"}, {"Exe", "calc"}, {"Path", "/usr/bin/calc"}};

// One entry of a hand-made archive.
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool link = false;
};

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // The data stays in place until the archive is written.
    std::list<QByteArray> kept;
    for (const ZipEntry &entry : entries) {
        const QByteArray &data = kept.emplace_back(entry.data);
        zip_source_t *source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        if (entry.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    return zip_close(archive) == 0;
}

QStringList entryNames(const QString &archive)
{
    QList<qv::ZipArchive::Entry> entries;
    EXPECT_TRUE(qv::ZipArchive::list(archive, &entries).ok()) << archive.toStdString();
    QStringList names;
    for (const qv::ZipArchive::Entry &entry : entries)
        if (entry.kind == qv::ZipArchive::EntryKind::File)
            names << entry.name;
    names.sort();
    return names;
}

QStringList profileNames(QvCoreDataController &store, const QString &device)
{
    QStringList names;
    for (const QVariant &value : store.profilesForDevice(device))
        names << value.toMap().value("ProfileName").toString();
    names.sort();
    return names;
}

class QvSettingsArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ok());
        ASSERT_TRUE(temporary.isValid());
        QDir().mkpath(temporary.filePath("private"));
        qputenv("QV_TMP_DIR", temporary.filePath("private").toUtf8());
        qputenv("QV_UPDATER_RESOURCES_DIR", world.resourceFolder().toUtf8());
        bridge = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(bridge && bridge->hasStorage());
        sink = std::make_unique<QvStoreImportStore>(*bridge, world.devices());
        // Each test starts with its own user.
        user = QStringLiteral("user%1@example.com").arg(++users);
        ASSERT_EQ(bridge->directSwitchToUser(user), 0);
        for (const auto &[name, pid] : {std::pair {kProName, kPro}, std::pair {kMiniName, kMini}})
            ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", name}, {"PID", pid}, {"VID", 4660}, {"DeviceType", "Mouse"}}), 0);
        ASSERT_EQ(bridge->addDeviceWithDetails({{"DeviceName", "Kestrel"}, {"PID", 3000}, {"VID", 4660}, {"DeviceType", "Keyboard"}}), 0);
        seed();
    }
    void TearDown() override
    {
        qunsetenv("QV_TMP_DIR");
        qunsetenv("QV_UPDATER_RESOURCES_DIR");
    }

    void push(const QVariantMap &item, int type) { ASSERT_EQ(bridge->pushToCoreData(item, type), 0) << type; }

    // On the Mini: two profiles using one macro, the first with two layers
    // (one of an effect the Pro lacks) and a tier list. On the Pro: "Work".
    void seed()
    {
        push({{"Data", QVariantMap {{"UUID", kM1}, {"MacroName", "Combo"}}}, {"Name", kM1 + ".xml"}, {"Path", "Macros"},
              {"Product", "Macros"}},
             StorePostMacro);
        const auto profileItem = [](const QVariantMap &data, const QString &device) {
            return QVariantMap {{"Data", data}, {"Name", data.value("UUID").toString() + ".xml"},
                                {"Path", QvSettingsXMLUtilities::profilePath(device)}, {"Product", device}};
        };
        push(profileItem(profile(kP1, "Work", {kMacroButton, kProgramButton}), kMiniName), StorePostProfile);
        push(profileItem(profile(kP2, "Play", {kMacroButton}), kMiniName), StorePostProfile);
        push(profileItem(profile(kP9, "Work", {}), kProName), StorePostProfile);
        const QString lights = QvSettingsXMLUtilities::layerPath(kMiniName, kP1);
        for (const auto &[uuid, effect] : {std::pair {kL1, "Ripple"}, std::pair {kL2, "Starlight"}})
            push({{"Data", layer(uuid, effect)}, {"UUID", kP1}, {"Product", kMiniName}, {"Path", lights}, {"Name", uuid + ".xml"}},
                 StorePostRGBLayer);
        const QVariantMap tiers {{"uuid", kT1}, {"Version", "3.1"},
                                 {"tiers", QVariantList {QVariantMap {{"level", 0}, {"UUID", kL1}},
                                                         QVariantMap {{"level", 1}, {"UUID", kL2}}}}};
        push({{"Data", tiers}, {"UUID", kP1}, {"Product", kMiniName}, {"Path", lights}, {"Name", kT1 + ".xml"}}, StorePostRGBTier);
    }

    QvSettingsArchive archive(const QvSettingsArchive::Bounds &bounds = {})
    {
        return QvSettingsArchive({*bridge, migration, world.devices(), world.plugins, *sink, bounds});
    }

    QVariantMap exportRequest(const QString &path) const
    {
        return {{"PID", kMini},
                {"ExportSettingsPath", path},
                {"ExportProfileList", QVariantList {QVariantMap {{"ProfileID", kP1}}, QVariantMap {{"ProfileID", kP2}}}},
                {"ExportMacroList", QVariantList {}}};
    }

    QString exported()
    {
        const QvSettingsArchive::Outcome outcome = archive().exportSettingsToFile(exportRequest(temporary.filePath("Mini settings.zip")));
        EXPECT_TRUE(outcome.ok) << outcome.reason.toStdString();
        return outcome.path;
    }

    // Nothing left in the private temporary root, nothing beside it.
    void expectNoStrayFiles(const char *name)
    {
        EXPECT_TRUE(QDir(temporary.filePath("private")).isEmpty()) << name;
        QStringList outside = QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        outside.removeAll("private");
        outside.removeAll("Mini settings.QuorvikVelmora");
        EXPECT_TRUE(outside.isEmpty()) << name << ": " << outside.join(", ").toStdString();
    }

    inline static int users = 0;
    ImportWorld world;
    QTemporaryDir temporary;
    std::unique_ptr<QvCoreDataController> bridge;
    QString user;
    QvMigrationService migration {nullptr, {[] { return std::unique_ptr<QvUpdaterCloudClient>(); }, "/no/rules.plist", nullptr}};
    std::unique_ptr<QvStoreImportStore> sink;
};

TEST_F(QvSettingsArchiveTest, TheExportHoldsTheProfilesTheirLightingAndTheirMacroOnce)
{
    // An earlier archive at the same place: none of its entries stays.
    const QString target = temporary.filePath("Mini settings.QuorvikVelmora");
    ASSERT_TRUE(writeZip(target, {{"Macros/stale.xml", "<Macro/>"}}));
    const QString path = exported();
    EXPECT_EQ(path, target);
    EXPECT_EQ(entryNames(path),
              (QStringList {"Macros/" + kM1 + ".xml", "Profiles/" + kP1 + ".xml", "Profiles/" + kP1 + "/RGBLayers/" + kL1 + ".xml",
                            "Profiles/" + kP1 + "/RGBLayers/" + kL2 + ".xml", "Profiles/" + kP1 + "/RGBLayers/" + kT1 + ".xml",
                            "Profiles/" + kP2 + ".xml"}));
    expectNoStrayFiles("export");

    // A file URL with percent escapes lands in its folder.
    const QString url = "file://" + QString::fromUtf8(QUrl::toPercentEncoding(temporary.filePath("by url.x"), "/"));
    const QvSettingsArchive::Outcome byUrl = archive().exportSettingsToFile(exportRequest(url));
    EXPECT_TRUE(byUrl.ok) << byUrl.reason.toStdString();
    EXPECT_TRUE(QFileInfo(temporary.filePath("by url.QuorvikVelmora")).isFile());

    // Paths that are refused, and nothing is written for them.
    ASSERT_TRUE(QDir().mkpath(temporary.filePath("taken.QuorvikVelmora")));
    struct Row
    {
        const char *name;
        QString path;
    };
    const Row rows[] = {
        {"relative", "settings.zip"},
        {"dot-dot", temporary.filePath("private/../escape.zip")},
        {"missing folder", temporary.filePath("nowhere/settings.zip")},
        {"a folder in the archive's place", temporary.filePath("taken.zip")},
    };
    for (const Row &row : rows) {
        const QvSettingsArchive::Outcome outcome = archive().exportSettingsToFile(exportRequest(row.path));
        EXPECT_FALSE(outcome.ok) << row.name;
        EXPECT_FALSE(outcome.reason.isEmpty()) << row.name;
    }
    // Nothing of the chosen in the store: no archive that would mislead.
    QVariantMap unknown = exportRequest(temporary.filePath("empty.zip"));
    unknown.insert("ExportProfileList", QVariantList {QVariantMap {{"ProfileID", kT1}}});
    EXPECT_FALSE(archive().exportSettingsToFile(unknown).ok);
    EXPECT_FALSE(QFileInfo::exists(temporary.filePath("empty.QuorvikVelmora")));
    EXPECT_FALSE(QFileInfo::exists(temporary.filePath("escape.QuorvikVelmora")));
    EXPECT_TRUE(QFileInfo(temporary.filePath("taken.QuorvikVelmora")).isDir());
}

TEST_F(QvSettingsArchiveTest, AnImportIntoAnotherDeviceGivesNewProfilesWithTheirMacroAndAcceptedLayers)
{
    const QString path = exported();
    const QvSettingsArchive::Outcome outcome =
        archive().importSettingsFromFile({{"ImportSettingsPath", path}, {"ImportToDevicePID", kPro}});
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    EXPECT_EQ(profileNames(*bridge, kProName), (QStringList {"Play", "Work", "Work [1]"}));

    // The imported macro has a new UUID, and both profiles point at it.
    QString macro;
    for (const QVariant &entry : bridge->settingListForDevice("Macros")) {
        const QString uuid = entry.toMap().value("Name").toString().remove(".xml");
        if (uuid != kM1)
            macro = uuid;
    }
    ASSERT_FALSE(macro.isEmpty());
    QString work;
    for (const QVariant &value : bridge->profilesForDevice(kProName)) {
        const QVariantMap data = value.toMap();
        if (data.value("UUID") == kP9)
            continue;
        EXPECT_NE(data.value("UUID"), kP1);
        EXPECT_NE(data.value("UUID"), kP2);
        const QVariantList buttons = data.value("ButtonList").toList();
        // The program assignment of the archive is not taken.
        ASSERT_EQ(buttons.size(), 1) << data.value("ProfileName").toString().toStdString();
        EXPECT_EQ(buttons.at(0).toMap().value("UUID"), macro);
        if (data.value("ProfileName") == "Work [1]")
            work = data.value("UUID").toString();
    }
    ASSERT_FALSE(work.isEmpty());

    // The Pro lacks "Starlight": only the first layer comes, unchanged, and
    // its tier list leaves the other out.
    const QVariantList layers = bridge->getRGBLayersWithProfileUUID(work, kProName);
    ASSERT_EQ(layers.size(), 1);
    const QVariantMap stored = layers.at(0).toMap();
    EXPECT_EQ(stored.value("uuid"), kL1);
    EXPECT_EQ(stored.value("template"), "Breath");
    EXPECT_EQ(stored.value("Groups").toList().value(0).toMap().value("Colors").toList().value(0).toMap().value("id").toInt(), 2);
    const QVariantList tierLists = bridge->getRGBTierListsForProfile(work, kProName);
    ASSERT_EQ(tierLists.size(), 1);
    const QVariantList tiers = tierLists.at(0).toMap().value("tiers").toList();
    ASSERT_EQ(tiers.size(), 1);
    EXPECT_EQ(tiers.at(0).toMap().value("UUID"), kL1);
    expectNoStrayFiles("import");
}

TEST_F(QvSettingsArchiveTest, ABadArchiveChangesNothingAndSaysWhy)
{
    const QByteArray macro = QvCoreDataController::createXMLDataForMacro({{"UUID", "e1"}, {"MacroName", "Sneaky"}});
    const QByteArray mouseProfile =
        QvCoreDataController::createXMLDataForProfileDict(QVariantMap {{"UUID", "f1"}, {"ProfileName", "Bad"},
                                                                       {"Device", QVariantMap {{"PID", 2566}, {"DeviceType", "Mouse"}}}});
    const QByteArray keyboardProfile =
        QvCoreDataController::createXMLDataForProfileDict(QVariantMap {{"UUID", "f2"}, {"ProfileName", "Keys"},
                                                                       {"Device", QVariantMap {{"PID", 3000}, {"DeviceType", "Keyboard"}}}});
    const ZipEntry goodMacro {"Macros/e1.xml", macro};
    struct Row
    {
        const char *name;
        QList<ZipEntry> entries; // empty: a file that is not a zip
        const char *reason;
    };
    const Row rows[] = {
        {"a ../ entry", {goodMacro, {"../escape.xml", macro}}, "unsafe entry"},
        {"an absolute entry", {goodMacro, {"/tmp/absolute.xml", macro}}, "unsafe entry"},
        {"a link entry", {goodMacro, {"Profiles/link.xml", "/etc/passwd", true}}, "link"},
        {"beyond the size bound", {goodMacro, {"Profiles/big.xml", QByteArray(5000, ' ') + mouseProfile}}, "unpacks to more than"},
        {"too many entries", {goodMacro, {"a.txt", "1"}, {"b.txt", "2"}, {"c.txt", "3"}, {"d.txt", "4"}}, "more than 4 entries"},
        {"not a zip", {}, "not a zip archive"},
        {"a profile of another device type", {goodMacro, {"Profiles/f2.xml", keyboardProfile}}, "for a Keyboard, not a Mouse"},
        {"a profile that does not read", {goodMacro, {"Profiles/f1.xml", "<Profile><oops"}}, "does not read"},
    };
    const QStringList profilesBefore = profileNames(*bridge, kProName);
    const qsizetype macrosBefore = bridge->settingListForDevice("Macros").size();
    QvSettingsArchive::Bounds bounds;
    bounds.maxEntries = 4;
    bounds.maxUnpackedBytes = 4096;
    for (const Row &row : rows) {
        const QString file = temporary.filePath("bad.zip");
        QFile::remove(file);
        if (row.entries.isEmpty()) {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("just some text\n");
        } else {
            ASSERT_TRUE(writeZip(file, row.entries)) << row.name;
        }
        const QvSettingsArchive::Outcome outcome =
            archive(bounds).importSettingsFromFile({{"ImportSettingsPath", file}, {"ImportToDevicePID", kPro}});
        EXPECT_FALSE(outcome.ok) << row.name;
        EXPECT_TRUE(outcome.reason.contains(QLatin1String(row.reason))) << row.name << ": " << outcome.reason.toStdString();
        EXPECT_EQ(profileNames(*bridge, kProName), profilesBefore) << row.name;
        EXPECT_EQ(bridge->settingListForDevice("Macros").size(), macrosBefore) << row.name;
        QFile::remove(file);
        expectNoStrayFiles(row.name);
        EXPECT_FALSE(QFileInfo::exists("/tmp/absolute.xml")) << row.name;
    }
    // Requests that name no file, or no known device.
    for (const QVariantMap &request : {QVariantMap {{"ImportSettingsPath", "relative.zip"}, {"ImportToDevicePID", kPro}},
                                       QVariantMap {{"ImportSettingsPath", temporary.filePath("none.zip")}, {"ImportToDevicePID", kPro}},
                                       QVariantMap {{"ImportSettingsPath", temporary.filePath("none.zip")}, {"ImportToDevicePID", 4242}}})
        EXPECT_FALSE(archive().importSettingsFromFile(request).ok);
}

TEST_F(QvSettingsArchiveTest, TheConfiguratorHearsTheImportStatusAndQvSyncSaysTheSame)
{
    const QString good = exported();
    const QString bad = temporary.filePath("bad.zip");
    ASSERT_TRUE(writeZip(bad, {{"../escape.xml", "<Macro/>"}}));

    auto journal = std::make_shared<QvUpdaterJournal>();
    QvRecordingNotificationHandler *channel = nullptr;
    QvUpdaterMainController::Services parts;
    parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
    parts.migration = std::make_unique<QvMigrationService>(
        nullptr, QvMigrationService::Parts {[] { return std::unique_ptr<QvUpdaterCloudClient>(); }, "/no/rules.plist",
                                            &world.devices()});
    parts.keychain = std::make_unique<qv::QvKeychainServices>(QStringLiteral("QV_TEST_ARCHIVE_%1").arg(QCoreApplication::applicationPid()),
                                                              std::chrono::seconds(5));
    parts.makeNotificationHandler = [&](QvUpdaterMainController &) -> std::unique_ptr<QvUpdaterNotificationHandler> {
        auto made = std::make_unique<QvRecordingNotificationHandler>(journal);
        channel = made.get();
        return made;
    };
    parts.deviceInfo = &world.devices();
    auto controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
    ASSERT_NE(channel, nullptr);

    controller->importSettingsFromFile({{"ImportSettingsPath", bad}, {"ImportToDevicePID", kPro}});
    controller->importSettingsFromFile({{"ImportSettingsPath", good}, {"ImportToDevicePID", 4242}});
    controller->importSettingsFromFile({{"ImportSettingsPath", "file://" + good}, {"ImportToDevicePID", kPro},
                                        {"ImportSourceProfiles", QVariantList {"Work"}}});
    const QList<QVariantMap> answers = channel->messagesOf(11);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers.at(0).value("ImportStatus"), false);
    EXPECT_EQ(answers.at(1).value("ImportStatus"), false);
    EXPECT_EQ(answers.at(2).value("ImportStatus"), true);
    EXPECT_EQ(profileNames(*bridge, kProName), (QStringList {"Play", "Work", "Work [1]"}));
    controller.reset();

    const ToolRun refused = qvSync({"import-archive", bad, "--to-pid", QString::number(kPro)});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "ImportStatus NO\n");
    EXPECT_EQ(refused.err.count(QStringLiteral("unsafe entry")), 1) << refused.err.toStdString(); // said once
    const ToolRun taken = qvSync({"import-archive", good, "--to-pid", QString::number(kPro)});
    EXPECT_EQ(taken.status, 0) << taken.err.toStdString();
    EXPECT_EQ(taken.out, "ImportStatus YES\nimported 2 profiles, 1 macros into Draxen Pro\n");
    EXPECT_EQ(profileNames(*bridge, kProName), (QStringList {"Play", "Play [1]", "Work", "Work [1]", "Work [2]"}));
    const ToolRun written = qvSync({"export-archive", "--pid", QString::number(kMini), "--profiles", kP2, "--to",
                                    temporary.filePath("tool.zip")});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, "exported " + temporary.filePath("tool.QuorvikVelmora") + " (1 profiles, 1 macros of Draxen Mini)\n");
    EXPECT_EQ(entryNames(temporary.filePath("tool.QuorvikVelmora")),
              (QStringList {"Macros/" + kM1 + ".xml", "Profiles/" + kP2 + ".xml"}));
}

TEST_F(QvSettingsArchiveTest, ALayerArchiveGoesOnTopOfTheActiveProfilesLighting)
{
    const QString kL3 = QStringLiteral("c0000000-0000-4000-8000-000000000003");
    const QString file = temporary.filePath("layers.zip");
    const auto document = [](const QVariantMap &layer) {
        return QvCoreDataController::createXMLDataForRGBLayer(layer);
    };
    ASSERT_TRUE(writeZip(file, {{"layers/" + kL1 + ".xml", document(layer(kL1, "Ripple"))},
                                {"layers/" + kL3 + ".xml", document(layer(kL3, "Ripple"))},
                                {"layers/" + kT1 + ".xml", tierDocument("3.1", {kL1}).toUtf8()},
                                {"elsewhere/" + kL3 + ".xml", document(layer(kL3, "Ripple"))}}));
    const QvSettingsArchive::Outcome outcome =
        archive().importRGBLayersFromFile({{"ImportSettingsPath", file}, {"ImportToDevicePID", kMini}}, kP1);
    ASSERT_TRUE(outcome.ok) << outcome.reason.toStdString();
    QStringList uuids;
    for (const QVariant &value : bridge->getRGBLayersWithProfileUUID(kP1, kMiniName))
        uuids << value.toMap().value("uuid").toString();
    ASSERT_EQ(uuids.size(), 4);
    EXPECT_EQ(uuids.count(kL1), 1); // the held UUID came in under a new one
    EXPECT_TRUE(uuids.contains(kL3));
    const QVariantList tiers = bridge->getRGBTierListsForProfile(kP1, kMiniName).value(0).toMap().value("tiers").toList();
    ASSERT_EQ(tiers.size(), 4);
    QList<int> levels;
    for (const QVariant &tier : tiers)
        levels << tier.toMap().value("level").toInt();
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (QList<int> {0, 1, 2, 3}));
    QFile::remove(file);
    expectNoStrayFiles("layer archive");
}

} // namespace
} // namespace QvSettingsArchiveTests

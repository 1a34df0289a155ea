// The on-board profile fetch as the controllers' decoded answers drive it,
// and what the layout answer hands to the driver and the compositor, over a
// simulated 0x2500 keyboard.
#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/tests/QvReplyNotificationLog.h"
#include "testing/manager-sim/QvManagerSim.h"

#include <gtest/gtest.h>

namespace QvManagerFetchTests {
namespace {

using M = QVariantMap;
using L = QVariantList;

// The manager's fetch steps, fed as the profile and button controllers
// post their reads.
struct FetchFixture
{
    QvManagerSim sim {QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"))};
    std::optional<QvReplyNotificationLog> log;

    // False when the manager cannot be made; the log needs a session bus.
    bool start()
    {
        if (!sim.start())
            return false;
        log.emplace(QStringLiteral("commandReplyNotification%1").arg(pid()));
        return true;
    }
    bool hasBus() const { return log && log->ready(); }

    QvFakeProfileMacroFacade &store() { return *sim.facade(); }
    int pid() const { return sim.manager()->productID(); }
    QVariantList storedProfiles() { return store().getAllProfilesWithSettings(); }
    QVariantList ids()
    {
        QVariantList ids;
        for (const QVariant &profile : storedProfiles())
            ids.append(profile.toMap().value("ProfileID").toInt());
        return ids;
    }

    void read(quint16 messageID, M info)
    {
        info.insert("pid", pid());
        info.insert("MessageID", uint(messageID));
        qv::NotificationCenter::defaultCenter().post(QStringLiteral("ProfilesCommandReply"), QVariant(), info);
    }
    // The fetch steps a read confirms.
    QList<int> steps(quint16 messageID, const M &info)
    {
        return log->messageIDsDuring([&] { read(messageID, info); });
    }
};

const M kWorkProfile {{"ProfileID", 1},
                      {"ProfileName", "Work"},
                      {"AppInfo", M {{"executable", "editor"}, {"identifier", "org.example.editor"}}},
                      {"AutoSwitchOn", 1},
                      {"Acceleration", 0.5},
                      {"AccelerationOn", true},
                      {"Buttons", M {{"01", "left"}}}};

TEST(QvManagerFetchTests, FetchStoresTheDeviceProfilesAndConfirmsEachStep)
{
    FetchFixture f;
    f.sim.productInfo = {{"DeviceSettings", M {{"ActiveProfile", 1}}},
                         {"Profiles", L {kWorkProfile, M {{"ProfileID", 2}, {"ProfileName", "Play"}}}}};
    ASSERT_TRUE(f.start());
    if (!f.hasBus())
        GTEST_SKIP() << "no session bus";

    // The count alone keeps the stored profiles.
    EXPECT_EQ(f.steps(0x0580, {{"NumberOfProfiles", 3}}), QList<int> {47});
    EXPECT_EQ(f.ids(), (L {1, 2}));
    EXPECT_EQ(f.storedProfiles().value(1).toMap().value("ProfileName"), "Play");

    // The device's ids: a copy of the first profile for each; the one above
    // seven goes.
    EXPECT_EQ(f.steps(0x0581, {{"NumberOfProfiles", 3}, {"IDLists", L {1, 2, 9}}}), QList<int> {48});
    EXPECT_EQ(f.ids(), (L {1, 2}));
    EXPECT_EQ(f.storedProfiles().value(1).toMap().value("ProfileName"), "Work");

    EXPECT_EQ(f.steps(0x0584, {{"TheActiveProfileID", 2}}), QList<int> {49});
    EXPECT_EQ(f.store().getActiveProfileUUID().toInt(), 2);

    // Names, with the application link the count step kept for the id; the
    // last profile's name completes the step.
    EXPECT_TRUE(f.steps(0x0585, {{"TheProfileID", 1}, {"DeviceProfileName", "Desk"}}).isEmpty());
    EXPECT_EQ(f.steps(0x0585, {{"TheProfileID", 2}, {"DeviceProfileName", "Game"}}), QList<int> {50});
    const QVariantList updates = f.store().updates();
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates.at(0).toList(),
              (L {1, M {{"ProfileName", "Desk"},
                        {"AppInfo", M {{"executable", "editor"}, {"identifier", "org.example.editor"}}},
                        {"AutoSwitchOn", 1},
                        {"Acceleration", 0.5},
                        {"AccelerationOn", true}}}));
    EXPECT_EQ(updates.at(1).toList().value(1).toMap().value("ProfileName"), "Game");

    // Buttons merge into the profile's; the last profile's first answer
    // marks the fetch done, once.
    EXPECT_TRUE(f.steps(0x0280, {{"ProfileID", 1}, {"ReturnDictionary", M {{"02", "right"}}}}).isEmpty());
    EXPECT_EQ(f.store().updates().constLast().toList(),
              (L {1, M {{"Buttons", M {{"01", "left"}, {"02", "right"}}}}}));
    EXPECT_FALSE(f.sim.manager()->isFetchingDone());
    EXPECT_EQ(f.steps(0x0280, {{"ProfileID", 2}, {"ReturnDictionary", M {{"01", "middle"}}}}), QList<int> {51});
    EXPECT_EQ(f.store().updates().constLast().toList(), (L {1, M {{"FetchingInProgress", false}}}));
    EXPECT_TRUE(f.sim.manager()->isFetchingDone());
    EXPECT_TRUE(f.steps(0x0280, {{"ProfileID", 2}, {"ReturnDictionary", M {{"02", "x"}}}}).isEmpty());

    // A new settings read starts a new fetch.
    (void)f.sim.manager()->manageDeviceProfilesAndSettingsWithData(L {M()}, 10);
    EXPECT_FALSE(f.sim.manager()->isFetchingDone());
}

TEST(QvManagerFetchTests, StepsWithoutTheirProfileStoreAndConfirmNothing)
{
    FetchFixture f;
    ASSERT_TRUE(f.start());
    if (!f.hasBus())
        GTEST_SKIP() << "no session bus";
    const M stored {{"DeviceSettings", M {{"ActiveProfile", 1}}},
                    {"Profiles", L {kWorkProfile, M {{"ProfileID", 2}}}}};
    struct Row
    {
        const char *name;
        M productInfo;
        int writeResult;
        quint16 messageID;
        M read;
        QList<int> steps;
        QVariantList ids; // the stored profiles' ids after the step
        int updates;      // profile updates written
    };
    const QList<Row> rows {
        {"count without stored settings", M(), 0, 0x0580, {{"NumberOfProfiles", 3}}, {}, {}, 0},
        {"count 0 keeps the stored profiles", stored, 0, 0x0580, {{"NumberOfProfiles", 0}}, {47}, {1, 2}, 0},
        {"count 8 keeps the stored profiles", stored, 0, 0x0580, {{"NumberOfProfiles", 8}}, {47}, {1, 2}, 0},
        {"ids without stored settings", M(), 0, 0x0581, {{"IDLists", L {1}}}, {}, {}, 0},
        {"active id of no stored profile", stored, 0, 0x0584, {{"TheActiveProfileID", 5}}, {}, {1, 2}, 0},
        {"name of no stored profile", stored, 0, 0x0585, {{"TheProfileID", 5}, {"DeviceProfileName", "X"}}, {},
         {1, 2}, 0},
        {"name the store refuses", stored, 255, 0x0585, {{"TheProfileID", 2}, {"DeviceProfileName", "X"}}, {},
         {1, 2}, 1},
        {"buttons of no stored profile", stored, 0, 0x0280, {{"ProfileID", 5}, {"ReturnDictionary", M {{"01", 1}}}},
         {}, {1, 2}, 0},
        {"buttons the store refuses", stored, 255, 0x0280, {{"ProfileID", 2}, {"ReturnDictionary", M {{"01", 1}}}},
         {}, {1, 2}, 1},
    };
    for (const Row &row : rows) {
        f.store().setProductInfo(row.productInfo);
        f.store().setUpdateSettingsResult(row.writeResult);
        const qsizetype before = f.store().updates().size();
        EXPECT_EQ(f.steps(row.messageID, row.read), row.steps) << row.name;
        EXPECT_EQ(f.ids(), row.ids) << row.name;
        EXPECT_EQ(f.store().updates().size() - before, row.updates) << row.name;
    }
    EXPECT_FALSE(f.sim.manager()->isFetchingDone());
}

TEST(QvManagerFetchTests, LayoutAnswerHandsOnTheMultimediaMapAndTheLayout)
{
    const M ansi {{"58", 1}};
    const M iso {{"300", 2}, {"58", 3}};
    struct Row
    {
        const char *name;
        QVariant map; // invalid: the default profile has none
        quint8 layout;
        QStringList expected;
    };
    const QList<Row> rows {
        {"one map whatever the layout", L {ansi}, 0x80, {"setMultimediaMapToDriver(58)"}},
        {"second map below 128", L {ansi, iso}, 0x01, {"setMultimediaMapToDriver(300,58)"}},
        {"first map from 128", L {ansi, iso}, 0x80, {"setMultimediaMapToDriver(58)"}},
        {"a dictionary as it is", iso, 0x01, {"setMultimediaMapToDriver(300,58)"}},
        {"anything else sends nothing", QStringLiteral("ansi"), 0x01, {}},
        {"an empty list sends nothing", L {}, 0x01, {}},
        {"no map asks nothing", QVariant(), 0x01, {}},
    };
    for (const Row &row : rows) {
        QVariantMap settings = QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"));
        QVariantMap defaults = settings.value("Default Settings").toMap();
        QVariantList profiles = defaults.value("Profiles").toList();
        QVariantMap first = profiles.value(0).toMap();
        if (row.map.isValid())
            first.insert("MultimediaMap", row.map);
        profiles[0] = first;
        defaults.insert("Profiles", profiles);
        settings.insert("Default Settings", defaults);
        QvManagerSim sim(settings);
        ASSERT_TRUE(sim.start()) << row.name;
        const quint16 pid = sim.manager()->productID();
        sim.commands().clear();
        sim.manager()->setDefaultMultimediaMapToDriver();
        EXPECT_EQ(sim.commands().commands().size(), row.map.isValid() ? 1 : 0) << row.name;

        QvFakeOTFProcessor *processor = sim.links().processor(pid);
        ASSERT_NE(processor, nullptr);
        processor->clearCalls();
        sim.compositor()->clear();
        CommandRecord record;
        record.setPlatform(0x2500);
        record.setCommand(0x0086);
        QByteArray answer(2, '\0');
        answer[0] = char(row.layout);
        record.setParameters(answer);
        CommandReplyNotification reply;
        reply.name = QLatin1String(QvProductDeviceManager::kCommandReply);
        reply.reply = record;
        reply.pid = pid;
        reply.post();
        reply.post(); // the map goes once
        QStringList maps;
        for (const QString &call : processor->calls()) {
            if (call.startsWith("setMultimediaMapToDriver"))
                maps.append(call);
        }
        EXPECT_EQ(maps, row.expected) << row.name;
        EXPECT_TRUE(sim.compositor()->calls().contains(QStringLiteral("setKeyboardLayout:%1").arg(row.layout)))
            << row.name;
        EXPECT_EQ(sim.manager()->layout(), row.layout) << row.name;
    }
}

} // namespace
} // namespace QvManagerFetchTests

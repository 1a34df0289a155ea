// The manager's recording, on-board macro, inter-device and calibration
// operations and the on-board profile count and id steps, over a simulated
// keyboard with the fake store front.
#include "Common/QvCoreUtility.h"
#include "engine/devices/QvDevice.h"
#include "engine/macros/macroHIDListener.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/manager-sim/QvManagerSim.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace QvManagerMacroOperationsTests {
namespace {

using M = QVariantMap;
using L = QVariantList;

QVariant item(int page, int command, int argument)
{
    return M {{"page", page}, {"command", command}, {"argument", argument}};
}
const QVariant kWait = item(255, 0, 300);
const QVariant kFirstWait = item(255, 0, 0);
const QVariant kKeyDown = item(7, 1, 4);
const QVariant kKeyUp = item(7, 0, 4);
const QVariant kClick = item(9, 1, 1);
const QVariant kOTFKey = item(7, 1, 104);

// A manager whose game mode switches are written down.
class GameModeManager final : public QvProductDeviceManager
{
public:
    using QvProductDeviceManager::QvProductDeviceManager;
    void switchToGameMode(bool recording) override { gameModes.append(recording); }
    QList<bool> gameModes;
};

struct Send
{
    QString port;
    qint32 messageId;
    QVariantMap payload;
};

struct Sim
{
    // Appended from the manager's queues, read from the test's thread.
    mutable std::mutex sendsLock;
    QList<Send> sends;
    QvManagerSim sim {QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"))};
    GameModeManager *manager = nullptr;

    Sim()
    {
        sim.productInfo = {{"DeviceSettings", M {{"ActiveProfile", "p1"}}},
                           {"Profiles", L {M {{"ProfileID", "p1"}, {"Marker", "mine"}}}}};
        sim.makeManager = [this](QvDeviceManagerServices services, bool isWired) {
            services.sendToPort = [this](const QString &port, const QByteArray &data, qint32 messageId) {
                Send send {port, messageId, QvCoreUtility::convertDataToDictionary(data).toMap()};
                const std::lock_guard guard(sendsLock);
                sends.append(std::move(send));
            };
            auto made = std::make_unique<GameModeManager>(services, nullptr, isWired);
            manager = made.get();
            return made;
        };
    }
    bool start()
    {
        if (!sim.start())
            return false;
        sim.attach();
        sim.drain();
        {
            const std::lock_guard guard(sendsLock);
            sends.clear();
        }
        sim.commands().clear();
        return true;
    }
    QvDeviceInterface *device() const { return sim.device(); }
    QVariant deviceValue() const { return QvSettingArguments::deviceValue(sim.device()); }
    quint16 pid() const { return sim.device()->productID(); }
    macroHIDListener &recorder() const { return *manager->deviceHIDListener(); }
    // What the key-assignment runtime was last given for the active profile:
    // "mine" for the stored profile, nothing for the product's default.
    QString activeMarker()
    {
        return sim.links().processor(pid())->lastSettings().value("Profiles").toList().value(0).toMap().value("Marker").toString();
    }
    // The command codes queued since the last look, in order.
    QStringList queuedCommands()
    {
        sim.drain();
        QStringList codes;
        for (const QString &line : sim.commands().commands())
            codes.append(line.section(QLatin1Char(' '), 2, 2));
        sim.commands().clear();
        return codes;
    }
    QList<Send> ownPortRequests() const
    {
        QList<Send> requests;
        const std::lock_guard guard(sendsLock);
        for (const Send &send : sends) {
            if (send.port == QLatin1String("QuorvikDeviceEngineMsgPort"))
                requests.append(send);
        }
        return requests;
    }
};

TEST(QvManagerMacroOperationsTests, RecordingRunsOnTheDeviceDefaultsAndGivesThemBack)
{
    struct Row
    {
        const char *name;
        bool inputFails;
        std::function<int(Sim &)> start;
        std::function<int(Sim &)> stop;
        int started;
        QList<bool> gameModesAfterStart;
    };
    const QList<Row> rows {
        {"recording", false,
         [](Sim &s) { return s.manager->startRecording("m1", "M", 50, true, s.pid(), s.device()); },
         [](Sim &s) { return s.manager->stopRecording(0, s.device()); }, 0, {true}},
        {"single key", false, [](Sim &s) { return s.manager->startSingleKey(s.pid(), s.device(), false); },
         [](Sim &s) { return s.manager->stopSingleKey(s.device()); }, 0, {true}},
        {"assignment edit", false, [](Sim &s) { return s.manager->startEdit(s.pid(), s.device()); },
         [](Sim &s) { return s.manager->stopSingleKey(s.device()); }, 0, {true}},
        {"recording refused", true,
         [](Sim &s) { return s.manager->startRecording("m1", "M", 50, false, s.pid(), s.device()); }, {},
         macroHIDListener::kInputUnavailable, {true, false}},
        {"single key refused", true, [](Sim &s) { return s.manager->startSingleKey(s.pid(), s.device(), false); }, {},
         macroHIDListener::kInputUnavailable, {true, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        s.sim.recorderInput().setManagersFail(row.inputFails);
        ASSERT_EQ(s.activeMarker(), "mine");

        EXPECT_EQ(row.start(s), row.started);
        EXPECT_EQ(s.manager->gameModes, row.gameModesAfterStart);
        if (row.started != 0) {
            // Nothing records, so the device keeps its own settings.
            EXPECT_EQ(s.activeMarker(), "mine");
            EXPECT_FALSE(s.manager->singleRunning());
            EXPECT_FALSE(s.recorder().isRunning());
            continue;
        }
        EXPECT_EQ(s.activeMarker(), "");
        EXPECT_TRUE(s.recorder().isRunning());
        EXPECT_EQ(s.manager->singleRunning(), QString(row.name) != "recording" && QString(row.name) != "assignment edit");
        EXPECT_EQ(row.stop(s), 0);
        EXPECT_EQ(s.manager->gameModes, (QList<bool> {true, false}));
        EXPECT_EQ(s.activeMarker(), "mine");
        EXPECT_FALSE(s.manager->singleRunning());
        EXPECT_FALSE(s.recorder().isRunning());
    }

    // Appending to a macro with events; an on-the-fly single key lights the
    // macro LED first (blinking, then its effect).
    Sim s;
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.manager->startRecording("m1", "M", 50, true, s.pid(), s.device()), 0);
    EXPECT_TRUE(s.manager->macroAppend());
    EXPECT_EQ(s.manager->stopRecording(0, s.device()), 0);
    s.queuedCommands();
    EXPECT_EQ(s.manager->startSingleKey(s.pid(), s.device(), true), 0);
    EXPECT_EQ(s.queuedCommands(), (QStringList {"0304", "0302"}));
    EXPECT_EQ(s.manager->stopSingleKey(s.device()), 0);
}

TEST(QvManagerMacroOperationsTests, SavedRecordingsAreTrimmedAndOnBoardMacrosAnnounced)
{
    struct Row
    {
        const char *name;
        L recorded;
        bool append;
        bool onBoard;
        L writes;
        bool announced;
    };
    const QList<Row> rows {
        {"nothing recorded", {}, false, true, {}, false},
        {"only the ending click keeps the macro", {kWait, kClick}, false, true, {}, false},
        {"ending click dropped, on-board macro announced", {kWait, kKeyDown, kWait, kKeyUp, kWait, kClick}, false, true,
         {QVariant(L {"inject", "m1", L {kFirstWait, kKeyDown, kWait, kKeyUp}})}, true},
        {"appended, no on-board macros", {kWait, kKeyDown, kWait, kKeyUp}, true, false,
         {QVariant(L {"append", "m1", L {kFirstWait, kKeyDown, kWait, kKeyUp}})}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        (void)s.sim.facade()->addNewMacroWithData({{"macroID", "m1"}, {"MacroName", "M"}});
        QVariantList announced;
        auto &center = qv::NotificationCenter::defaultCenter();
        const qv::ObserverId observer = center.addObserver(
            QStringLiteral("MacroHandlerFromDevice"),
            [&announced](const qv::Notification &n) { announced = n.userInfo.value("Device Data Velmora").toList(); });
        s.recorder().setEventArray(row.recorded);
        EXPECT_EQ(s.manager->saveRecordedSequence(row.append, "m1", row.onBoard, s.device()), 0);
        center.removeObserver(observer);
        EXPECT_EQ(s.sim.facade()->macroWrites(), row.writes);
        ASSERT_EQ(announced.size(), row.announced ? 2 : 0);
        if (row.announced) {
            EXPECT_EQ(QvSettingArguments::deviceFrom(announced.at(0)), s.device());
            EXPECT_EQ(announced.at(1).toMap().value("macroID"), "m1");
        }
    }
}

TEST(QvManagerMacroOperationsTests, OnTheFlyRecordingFillsItsOwnMacro)
{
    struct Row
    {
        const char *name;
        L recorded;
        L stored; // the macro's events as written; empty: nothing written
    };
    const QList<Row> rows {
        {"the ending key and its delay dropped", {kWait, kKeyDown, kWait, kKeyUp, kWait, kOTFKey},
         {kFirstWait, kKeyDown, kWait, kKeyUp}},
        {"nothing but the ending key is stored as it is", {kWait, kOTFKey}, {kFirstWait, kOTFKey}},
        {"nothing recorded", {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        (void)s.sim.facade()->addNewMacroWithData({{"macroID", "old"}, {"MacroName", "Macro"}});
        ASSERT_EQ(s.manager->startRecordingOTF(s.device()), 0);
        const QString id = s.manager->otfId();
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(s.sim.facade()->getMacroWithId(id).toMap().value("MacroName"), "Macro 1");
        EXPECT_TRUE(s.manager->macroOTF());
        EXPECT_FALSE(s.manager->macroAppend());
        EXPECT_TRUE(s.recorder().isRunning());

        s.recorder().setEventArray(row.recorded);
        const QVariantMap saved = s.manager->stopRecordingOTF(s.device());
        EXPECT_EQ(saved, (M {{"ProfileID", "p1"}, {"macroID", id}}));
        EXPECT_EQ(s.manager->gameModes, (QList<bool> {true, false}));
        EXPECT_FALSE(s.recorder().isRunning());
        if (row.stored.isEmpty()) {
            EXPECT_TRUE(s.sim.facade()->macroWrites().isEmpty());
            EXPECT_TRUE(s.ownPortRequests().isEmpty());
            continue;
        }
        EXPECT_EQ(s.sim.facade()->macroWrites(), (L {QVariant(L {"inject", id, row.stored})}));
        ASSERT_EQ(s.ownPortRequests().size(), 1);
        EXPECT_EQ(s.ownPortRequests().first().messageId, 26);
        EXPECT_EQ(s.ownPortRequests().first().payload, (M {{"ResponseMsgPortName", ""}, {"ProductID", s.pid()}}));
    }

    // A cancel deletes the macro the recording made and asks for the list.
    Sim s;
    ASSERT_TRUE(s.start());
    ASSERT_EQ(s.manager->startRecordingOTF(s.device()), 0);
    const QString id = s.manager->otfId();
    ASSERT_TRUE(s.sim.facade()->getMacroWithId(id).isValid());
    EXPECT_EQ(s.manager->cancelRecordingOTF(s.device()), 0);
    EXPECT_FALSE(s.sim.facade()->getMacroWithId(id).isValid());
    EXPECT_FALSE(s.manager->macroOTF());
    EXPECT_FALSE(s.recorder().isRunning());
    ASSERT_EQ(s.ownPortRequests().size(), 1);
    EXPECT_EQ(s.ownPortRequests().first().messageId, 26);
    // Nothing left to cancel: the list is asked for all the same.
    EXPECT_EQ(s.manager->cancelRecordingOTF(s.device()), 0);
    EXPECT_EQ(s.ownPortRequests().size(), 2);
}

TEST(QvManagerMacroOperationsTests, CopiedDelayIsTheDelayOfTheRowsEvent)
{
    Sim s;
    ASSERT_TRUE(s.start());
    L sequence;
    for (int i = 0; i < 6; ++i)
        sequence.append(M {{"page", 7}, {"command", i % 2}, {"argument", 4}, {"delay", 10 * i}});
    (void)s.sim.facade()->addNewMacroWithData({{"macroID", "m1"}, {"sequence", sequence}});
    struct Row
    {
        const char *name;
        int row;
        quint32 position;
        bool noDelay;
        int result;
        L writes;
    };
    const QList<Row> rows {
        {"row 4 copies the delay of event 3", 4, 0, false, 0, {QVariant(L {"copyDelay", 30, 0})}},
        {"row 5 the same", 5, 0, false, 0, {QVariant(L {"copyDelay", 30, 0})}},
        {"no delay", 4, 0, true, 0, {QVariant(L {"copyDelay", 0, 0})}},
        {"a row past the events", 10, 0, false, -1, {}},
        {"no such macro", 0, 3, false, -1, {}},
    };
    for (const Row &row : rows) {
        const qsizetype before = s.sim.facade()->macroWrites().size();
        EXPECT_EQ(s.manager->copyDelayToEvents(row.row, row.position, row.noDelay, s.device()), row.result) << row.name;
        EXPECT_EQ(s.sim.facade()->macroWrites().mid(before), row.writes) << row.name;
    }
}

TEST(QvManagerMacroOperationsTests, OnBoardMacroOperationsQueueTheirCommand)
{
    Sim s;
    ASSERT_TRUE(s.start());
    const QVariant d = s.deviceValue();
    const L events {kKeyDown, kKeyUp};
    struct Row
    {
        int code;
        L data;
        QStringList commands;
    };
    const QList<Row> rows {
        {0, {d, 3}, {"0602"}},        {0, {d}, {}},
        {1, {d, 3, "Fire"}, {"0604"}}, {1, {d, 3}, {}},         {1, {d, {}, "Fire"}, {}},
        {2, {d, 3}, {"0603"}},        {2, {d}, {}},
        {5, {d}, {"0680"}},
        {6, {d, 3}, {"0684"}},        {6, {d}, {}},
        {7, {d, 3}, {"0685"}},        {7, {d}, {}},
        {8, {d, 3, events}, {"0605"}}, {8, {d, 3}, {}},         {8, {d, 3, "not events"}, {}},
        {9, {d}, {"0681"}},
        {11, {d}, {"0686"}},
        {3, {d, 3, "Fire"}, {}},      {4, {d, 3, "Fire"}, {}}, {10, {d, 3, events}, {}}, {-1, {d, 3}, {}},
        {0, {}, {}},                  {0, {"no device", 3}, {}},
    };
    for (const Row &row : rows) {
        s.manager->manageDeviceMacroWithData(row.data, row.code);
        EXPECT_EQ(s.queuedCommands(), row.commands) << row.code << " " << row.data.size();
    }
}

TEST(QvManagerMacroOperationsTests, InterDeviceFunctionsAndTheirFailures)
{
    Sim s;
    ASSERT_TRUE(s.start());
    const M function {{"Interdevice ID", "f1"}, {"InterDeviceName", "Dim"}};
    const M renamed {{"Interdevice ID", "f1"}, {"InterDeviceName", "Dimmer"}};
    struct Row
    {
        const char *name;
        L data;
        int operation;
        int result;
    };
    const QList<Row> rows {
        {"empty array", {}, 1, -1},
        {"unknown operation", {function}, 0, -1},
        {"operation beyond update", {function}, 4, -1},
        {"add without a function", {"f1"}, 1, -1},
        {"update without a function", {"f1"}, 3, -1},
        {"delete without an id", {QString()}, 2, -1},
        {"add", {function}, 1, 0},
        {"update", {renamed}, 3, 0},
        {"delete", {"f1"}, 2, 0},
        {"delete again", {"f1"}, 2, 255},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(s.manager->manageInterdeviceWithData(row.data, row.operation), row.result) << row.name;
        if (QString(row.name) == "update") {
            EXPECT_EQ(s.manager->getInterdeviceFunctions(), QVariant(L {renamed}));
        }
    }
    EXPECT_FALSE(s.manager->getInterdeviceFunctions().isValid());
}

TEST(QvManagerMacroOperationsTests, AppliedCalibrationReachesTheSensor)
{
    const M active {{"IsCalibrationActive", true}, {"ActiveCalibrationMat", "mat"}};
    const auto with = [&active](const M &extra) {
        M map = active;
        map.insert(extra);
        return map;
    };
    const M manual {{"CalculatedManualThreshold", 300}, {"ActiveSliderValue", 3}, {"XOffset", 7}};
    struct Row
    {
        const char *name;
        M settings;
        float version;
        QStringList commands; // "<command> <parameters>"
    };
    const QList<Row> rows {
        {"slider 10 gives 25", with({{"ActiveSQUALValue", 90}, {"ActiveSliderValue", 10}}), 1.0f,
         {"0b03 000401", "0b02 000400000000", "0b02 000419001900"}},
        {"SQUAL 90 with slider 1 gives 90", with({{"ActiveSQUALValue", 90}, {"ActiveSliderValue", 1}}), 1.0f,
         {"0b03 000401", "0b02 000400000000", "0b02 00045a005a00"}},
        {"sensor configuration", with({{"ActiveSQUALParams", M {{"Parm0", 1}, {"Parm8", 9}}}}), 1.0f,
         {"0b03 000401", "0b05 0004010000000000000009"}},
        {"not in use clears the thresholds", {{"IsCalibrationActive", true}}, 1.0f,
         {"0b03 000401", "0b02 000400000000"}},
        {"inactive", {{"IsCalibrationActive", false}}, 1.0f, {"0b03 000400"}},
        {"3.0 without data turns the sensor off", {{"IsCalibrationActive", true}}, 3.0f, {"0b03 000500"}},
        {"3.0 manual data with slider 3", with({{"ActiveCalibrationType", 1}, {"ManualCalibrationDataAndTolerance", manual}}),
         3.0f,
         {"0b03 000501", "0b02 00052c010000",
          "0b08 00050000" "07000000" + QStringLiteral("00000000").repeated(11)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        s.manager->setCalibrationVersion(row.version);
        EXPECT_EQ(s.manager->manageSurfaceCalibrationWithDictionary(row.settings, 1).toMap(), row.settings);
        EXPECT_EQ(s.sim.facade()->getLocalCalibrationSettings().toMap(), row.settings);
        s.sim.drain();
        QStringList sent;
        for (const QString &line : s.sim.commands().commands())
            sent.append(line.section(QLatin1Char(' '), 2, 2) + QLatin1Char(' ') + line.section(QLatin1Char(' '), 5, 5));
        EXPECT_EQ(sent, row.commands);
    }
}

TEST(QvManagerMacroOperationsTests, RestoringDefaultsTurnsAStoredCalibrationOff)
{
    struct Row
    {
        const char *name;
        bool calibration;
        bool attached;
        QStringList commands;
    };
    const QList<Row> rows {
        {"calibration stored", true, true, {"0b03"}},
        {"no calibration", false, true, {}},
        {"device detached", true, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        if (row.calibration)
            (void)s.sim.facade()->updateLocalCalibrationSettingsWithData({{"IsCalibrationActive", true}});
        if (!row.attached)
            s.sim.detach();
        s.queuedCommands();
        EXPECT_TRUE(s.manager->manageDeviceProfilesAndSettingsWithData(QVariant(), 18).isValid());
        EXPECT_EQ(s.queuedCommands(), row.commands);
    }
}

TEST(QvManagerMacroOperationsTests, OnBoardProfileCountKeepsTheStoredProfiles)
{
    const L stored {M {{"ProfileID", "uuid-a"}, {"ProfileName", "Work"}}, M {{"ProfileID", "uuid-b"}},
                    M {{"ProfileID", "uuid-c"}}};
    const auto ids = [](const QVariantList &profiles) {
        QVariantList list;
        for (const QVariant &profile : profiles)
            list.append(profile.toMap().value("ProfileID"));
        return list;
    };
    struct Row
    {
        const char *name;
        quint16 read;
        M answer;
        L storedIDs;
    };
    const QList<Row> rows {
        {"a count of 0", 0x0580, {{"NumberOfProfiles", 0}}, {"uuid-a", "uuid-b", "uuid-c"}},
        {"a count of 8", 0x0580, {{"NumberOfProfiles", 8}}, {"uuid-a", "uuid-b", "uuid-c"}},
        {"no ids", 0x0581, {{"IDLists", L {}}}, {"uuid-a", "uuid-b", "uuid-c"}},
        {"no usable id", 0x0581, {{"IDLists", L {9, 0}}}, {"uuid-a", "uuid-b", "uuid-c"}},
        {"ids above 7 left out", 0x0581, {{"IDLists", L {1, 2, 9}}}, {1, 2}},
        {"an eighth entry is no profile", 0x0581, {{"IDLists", L {1, 2, 3, 4, 5, 6, 7, 8}}}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sim s;
        ASSERT_TRUE(s.start());
        s.sim.facade()->setProductInfo({{"DeviceSettings", M {{"ActiveProfile", "uuid-a"}}}, {"Profiles", stored}});
        M info = row.answer;
        info.insert({{"pid", s.pid()}, {"MessageID", row.read}});
        s.manager->commandProfilesReplyReceived({QStringLiteral("ProfilesCommandReply"), {}, info, {}});
        const QVariantList now = s.sim.facade()->getAllProfilesWithSettings();
        EXPECT_EQ(ids(now), row.storedIDs);
        const bool replaced = row.storedIDs.first() != QVariant("uuid-a");
        EXPECT_EQ(s.sim.facade()->profileListWrites(), replaced ? 1 : 0);
        // Recreated profiles are copies of the first stored one.
        for (const QVariant &profile : now) {
            if (replaced) {
                EXPECT_EQ(profile.toMap().value("ProfileName"), "Work");
            }
        }
    }
}

} // namespace
} // namespace QvManagerMacroOperationsTests

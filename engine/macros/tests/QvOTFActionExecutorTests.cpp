// Scripted driver messages through the key-assignment runtime: the device
// calls, engine requests, synthetic events, shortcuts and launches they give.
#include "engine/macros/QvOTFActionExecutor.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/tests/QvRecordingActionDevice.h"
#include "engine/macros/tests/QvRecordingOTFDevice.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/input/FixedShortcutPreferences.h"
#include "platform/input/RecordingDesktopLauncher.h"
#include "platform/input/RecordingSyntheticInput.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVariantList>

#include <linux/input-event-codes.h>

using qv::input::RecordingSyntheticInput;
using Batches = std::vector<RecordingSyntheticInput::Batch>;

namespace {

constexpr quint16 kPid = 0x1234;

void put32(QByteArray &bytes, qsizetype at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(quint32(value) >> (8 * i));
}

// A driver message as the device object hands it on: 24 header bytes first.
QByteArray notify(qint32 id)
{
    QByteArray message(24 + 8, '\0');
    put32(message, 24, id);
    put32(message, 28, 8);
    return message;
}

struct Record
{
    qint32 type = 0;
    qint32 value = 0;
    qint32 argument = 0;
    qint32 playMode = 0;
    qint32 pressed = 1;
    qint32 usage = 0;
    qint32 page = 0;
    qint32 sourceMacCode = 0;
};

QByteArray mapping(const Record &r)
{
    QByteArray message(24 + 73, '\0');
    put32(message, 24, 104);
    put32(message, 28, 73);
    put32(message, 32, r.type);
    put32(message, 36, r.page);
    put32(message, 40, r.usage);
    put32(message, 56, r.value);
    put32(message, 60, r.argument);
    put32(message, 64, r.playMode);
    put32(message, 24 + 61, r.pressed);
    put32(message, 24 + 65, r.sourceMacCode);
    return message;
}

Record released(Record r)
{
    r.pressed = 0;
    return r;
}

QVariantMap profile(const char *id, const char *name, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("ProfileID"), QLatin1String(id));
    extra.insert(QStringLiteral("ProfileName"), QLatin1String(name));
    return extra;
}

struct Sent
{
    qint32 id;
    QVariantMap request;
};

class ActionExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QvEventPost::forgetLastNullEvent();
        QvOTFActionExecutor::forgetOTFAssignmentKey();
        auto recorder = std::make_unique<QvRecordingActionDevice>();
        actions = recorder.get();
        executor().setActionDevice(std::move(recorder));
        executor().setEventPost(std::make_unique<QvEventPost>(input));
        executor().setShortcutUtil(std::make_unique<QvSystemShortcutsUtil>(prefs));
        executor().setLauncher(launcher);
        processor.setEngineSender([this](qint32 id, const QVariantMap &request) { sent.push_back({id, request}); });
    }

    QvOTFActionExecutor &executor() { return processor.actionExecutor(); }
    void deliver(const QByteArray &message) { processor.handleMapping(message); }
    void deliver(const Record &record) { deliver(mapping(record)); }
    // Three profiles, slots 0 to 2; "B" has shortcut 2.
    void useProfiles(const char *active, QVariantMap activeExtra = {})
    {
        QVariantList list {profile("A", "Alpha"), profile("B", "Beta", {{QStringLiteral("ProfileShortcut"), 2}}),
                           profile("C", "Gamma")};
        for (QVariant &entry : list) {
            QVariantMap map = entry.toMap();
            if (map.value(QStringLiteral("ProfileID")).toString() == QLatin1String(active)) {
                for (auto it = activeExtra.constBegin(); it != activeExtra.constEnd(); ++it)
                    map.insert(it.key(), it.value());
            }
            entry = map;
        }
        processor.setProfiles(list);
        processor.setSettings({{QStringLiteral("ActiveProfile"), QLatin1String(active)}});
        device.currentProfiles.clear();
        device.shownProfiles = 0;
        (void)actions->take();
    }
    QStringList switchedTo() const
    {
        QStringList ids;
        for (const QVariant &p : device.currentProfiles)
            ids.append(p.toMap().value(QStringLiteral("ProfileID")).toString());
        return ids;
    }

    QvRecordingOTFDevice device;
    QvOTFProcessor processor {kPid, &device};
    QvRecordingActionDevice *actions = nullptr;
    std::shared_ptr<RecordingSyntheticInput> input = std::make_shared<RecordingSyntheticInput>();
    std::shared_ptr<qv::input::FixedShortcutPreferences> prefs = std::make_shared<qv::input::FixedShortcutPreferences>();
    std::shared_ptr<qv::input::RecordingDesktopLauncher> launcher =
        std::make_shared<qv::input::RecordingDesktopLauncher>(QStringList {QStringLiteral("org.example.Tool")});
    std::vector<Sent> sent;
};

} // namespace

TEST_F(ActionExecutorTest, NotificationsGoToTheDevice)
{
    const struct
    {
        qint32 id;
        const char *call;
    } rows[] = {
        {107, "gameModePressed"},      {108, "otfmPressed(1)"},      {121, "otfmPressed(0)"},
        {109, "otfmCancelled"},        {111, "deviceBrightnessUp(1)"}, {112, "deviceBrightnessUp(0)"},
        {123, "micVolumeUp(1)"},       {124, "micVolumeUp(0)"},      {125, "muteMic"},
        {126, "muteAll"},              {128, "logoPressed"},         {105, nullptr},
        {110, nullptr},                {120, nullptr},               {127, nullptr},
        {200, nullptr},
    };
    for (const auto &row : rows) {
        deliver(notify(row.id));
        EXPECT_EQ(actions->take(), row.call ? QStringList {QLatin1String(row.call)} : QStringList()) << row.id;
    }
    processor.setRecording(true);
    deliver(notify(107));
    EXPECT_EQ(actions->take(), QStringList());

    deliver(notify(119));
    EXPECT_EQ(launcher->suspends(), 1);
    // Too short to hold a message.
    deliver(notify(108).left(30));
    EXPECT_EQ(actions->take(), QStringList());
}

TEST_F(ActionExecutorTest, SimpleRecordsGoToTheDevice)
{
    const struct
    {
        Record record;
        QStringList calls;
    } rows[] = {
        {{.type = 11, .value = 0x0A}, {QStringLiteral("processModifer(10)")}},
        {{.type = 20, .value = 0x0203}, {QStringLiteral("calibrationDataReceived(3,2)")}},
        {{.type = 15, .value = 9 | (3 << 8)}, {QStringLiteral("refreshWirelessDeviceFromOff")}},
        {{.type = 15, .value = 9 | (2 << 8)}, {QStringLiteral("refreshWirelessDeviceWhenOff")}},
        {{.type = 15, .value = 10 | (0 << 8)}, {QStringLiteral("calibrationStarted")}},
        {{.type = 15, .value = 10 | (5 << 8)}, {QStringLiteral("calibrationTooFast")}},
        {{.type = 15, .value = 10 | (4 << 8)}, {QStringLiteral("calibrationResumeSpeed")}},
        {{.type = 15, .value = 11 | (3 << 8)}, {QStringLiteral("deviceSidePadChanged(3)")}},
        {{.type = 15, .value = 14 | (1 << 8)}, {QStringLiteral("deviceSidePadChanged(1)")}},
        {{.type = 15, .value = 10 | (6 << 8)}, {}},
        {{.type = 15, .value = 12}, {}},
        {{.type = 2}, {}},
        {{.type = 5}, {}},
        {{.type = 14}, {}},
        {{.type = 99}, {}},
    };
    for (const auto &row : rows) {
        deliver(row.record);
        EXPECT_EQ(actions->take(), row.calls) << row.record.type << " " << row.record.value;
    }
}

TEST_F(ActionExecutorTest, ProfileSwitches)
{
    useProfiles("C");
    // The next profile after the last of the name-sorted list is the first.
    deliver(released({.type = 3, .value = 2}));
    EXPECT_EQ(switchedTo(), QStringList {QStringLiteral("A")});
    EXPECT_EQ(device.shownProfiles, 1);
    EXPECT_EQ(actions->take(), QStringList {QStringLiteral("activeProfileChanged(A)")});

    device.currentProfiles.clear();
    deliver({.type = 3, .value = 2}); // pressed
    deliver(released({.type = 3, .value = 1, .argument = 1}));
    deliver(released({.type = 3, .value = 1, .argument = 7})); // empty slot
    EXPECT_EQ(switchedTo(), QStringList {QStringLiteral("B")});

    // The keyboard's profile key reaches only profiles with a shortcut.
    device.currentProfiles.clear();
    deliver(released({.type = 3, .value = 1, .argument = 0, .sourceMacCode = 256}));
    deliver(released({.type = 3, .value = 1, .argument = 1, .sourceMacCode = 256}));
    device.type = QStringLiteral("Mouse");
    deliver(released({.type = 3, .value = 1, .argument = 2, .sourceMacCode = 256}));
    EXPECT_EQ(switchedTo(), (QStringList {QStringLiteral("B"), QStringLiteral("C")}));

    device.currentProfiles.clear();
    processor.setFlushToDriver(false);
    deliver(released({.type = 3, .value = 2}));
    EXPECT_EQ(switchedTo(), QStringList());
}

TEST_F(ActionExecutorTest, StagesAndTheirSettingsUpdate)
{
    const QVariantList stages {100, 200, 300};
    useProfiles("C", {{QStringLiteral("StageValue"), 2}, {QStringLiteral("Stages"), stages}});
    deliver({.type = 4, .value = 1}); // pressed: nothing
    deliver(released({.type = 4, .value = 1}));
    deliver(released({.type = 4, .value = 2}));
    deliver(released({.type = 4, .value = 3, .argument = 2}));
    deliver(released({.type = 4, .value = 4})); // on the last stage
    EXPECT_EQ(actions->take(),
              (QStringList {QStringLiteral("stageUP(1)"), QStringLiteral("showDPI"), QStringLiteral("stageUP(0)"),
                            QStringLiteral("showDPI"), QStringLiteral("stageSelect(1)"), QStringLiteral("showDPI"),
                            QStringLiteral("stageSelect(0)"), QStringLiteral("showDPI")}));
    // No updated profile: no update.
    EXPECT_TRUE(sent.empty());

    // The updated profile is stored and sent.
    device.updatedProfile = {{QStringLiteral("ProfileID"), QStringLiteral("C")},
                             {QStringLiteral("StageValue"), 0},
                             {QStringLiteral("Stages"), stages},
                             {QStringLiteral("DPIX"), 800},
                             {QStringLiteral("DPIY"), 900},
                             {QStringLiteral("IndependentXYOn"), false},
                             {QStringLiteral("ProfileName"), QStringLiteral("Gamma")}};
    deliver(released({.type = 4, .value = 6}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 6);
    QVariantMap settings = device.updatedProfile;
    settings.remove(QStringLiteral("ProfileID"));
    settings.remove(QStringLiteral("ProfileName"));
    EXPECT_EQ(sent[0].request, (QVariantMap {{QStringLiteral("DeviceSettingsDictionary"), settings},
                                             {QStringLiteral("ProductID"), kPid},
                                             {QStringLiteral("ProfileID"), QStringLiteral("C")}}));
    (void)actions->take();
    // Now on stage 0: stepping down goes to the last stage.
    deliver(released({.type = 4, .value = 5}));
    EXPECT_EQ(actions->take(), (QStringList {QStringLiteral("stageSelect(2)"), QStringLiteral("showDPI")}));

    // An updated profile the runtime does not hold sends nothing.
    sent.clear();
    device.updatedProfile.insert(QStringLiteral("ProfileID"), QStringLiteral("Z"));
    deliver(released({.type = 4, .value = 1}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(ActionExecutorTest, KeymapSwitches)
{
    useProfiles("A");
    const struct
    {
        const char *name;
        qint32 keymap;
        qint32 current;
        std::optional<qint32> sent;
    } rows[] = {
        {"next after the last", 255, 7, 0}, {"next", 255, 3, 4},  {"previous before the first", 254, 0, 7},
        {"previous", 254, 5, 4},            {"chosen", 6, 2, 6},
    };
    for (const auto &row : rows) {
        sent.clear();
        device.updatedProfile = {{QStringLiteral("ProfileID"), QStringLiteral("A")},
                                 {QStringLiteral("KeymapID"), row.current}};
        deliver({.type = 8, .value = row.keymap}); // a press without hold does nothing
        deliver(released({.type = 8, .value = row.keymap}));
        ASSERT_EQ(sent.size(), 1u) << row.name;
        EXPECT_EQ(sent[0].request.value(QStringLiteral("DeviceSettingsDictionary")),
                  QVariantMap({{QStringLiteral("KeymapID"), *row.sent}}))
            << row.name;
    }

    // A held switch to keymap 3 from keymap 1: 3 on the press, 1 on the release.
    sent.clear();
    device.updatedProfile = {{QStringLiteral("ProfileID"), QStringLiteral("A")}, {QStringLiteral("KeymapID"), 1}};
    deliver({.type = 8, .value = 3, .argument = 1});
    device.updatedProfile.insert(QStringLiteral("KeymapID"), 3);
    deliver(released({.type = 8, .value = 3, .argument = 1}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].request.value(QStringLiteral("DeviceSettingsDictionary")),
              QVariantMap({{QStringLiteral("KeymapID"), 3}}));
    EXPECT_EQ(sent[1].request.value(QStringLiteral("DeviceSettingsDictionary")),
              QVariantMap({{QStringLiteral("KeymapID"), 1}}));
}

TEST_F(ActionExecutorTest, ClutchHoldsOneButton)
{
    useProfiles("A");
    device.updatedProfile = {{QStringLiteral("ProfileID"), QStringLiteral("A")},
                             {QStringLiteral("DPIX"), 400},
                             {QStringLiteral("DPIY"), 400},
                             {QStringLiteral("StageValue"), 1}};
    deliver(released({.type = 10, .usage = 5})); // a release without a press
    deliver({.type = 10, .usage = 5});
    deliver({.type = 10, .usage = 4});
    deliver(released({.type = 10, .usage = 4}));
    deliver(released({.type = 10, .usage = 5}));
    EXPECT_EQ(actions->take(),
              (QStringList {QStringLiteral("switchToTempDPIUsingButton(5)"), QStringLiteral("showDPI"),
                            QStringLiteral("switchToTempDPIUsingButton(5)"), QStringLiteral("showDPI")}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].request,
              (QVariantMap {{QStringLiteral("DeviceSettingsDictionary"),
                             QVariantMap {{QStringLiteral("DPIX"), 400}, {QStringLiteral("DPIY"), 400}}},
                            {QStringLiteral("ProductID"), kPid},
                            {QStringLiteral("ProfileID"), QStringLiteral("A")},
                            {QStringLiteral("DeviceOnly"), true}}));
    // Released: another button works again.
    deliver({.type = 10, .usage = 4});
    EXPECT_EQ(actions->take().value(0), QStringLiteral("switchToTempDPIUsingButton(4)"));
}

TEST_F(ActionExecutorTest, WheelChangesSensitivityOnlyWhileTheButtonIsHeld)
{
    useProfiles("A");
    deliver({.type = 1, .value = 6});
    EXPECT_EQ(actions->take(), QStringList());
    deliver({.type = 1, .value = 8});
    EXPECT_TRUE(processor.otfPressed());
    deliver({.type = 1, .value = 6});
    deliver(released({.type = 1, .value = 6}));
    deliver({.type = 1, .value = 7});
    deliver({.type = 1, .value = 3});
    deliver(released({.type = 1, .value = 8}));
    deliver({.type = 1, .value = 7});
    EXPECT_EQ(actions->take(),
              (QStringList {QStringLiteral("sensitivityUP(1)"), QStringLiteral("showDPI"),
                            QStringLiteral("sensitivityUP(1)"), QStringLiteral("showDPI"),
                            QStringLiteral("sensitivityUP(0)"), QStringLiteral("showDPI")}));
    EXPECT_FALSE(processor.otfPressed());
}

TEST_F(ActionExecutorTest, OnTheFlyAssignmentKeyAsksForTheMacro)
{
    deliver({.type = 9, .usage = 30, .page = 7});
    deliver(released({.type = 9, .usage = 115, .page = 7})); // the macro key itself
    deliver(released({.type = 9, .usage = 30, .page = 7}));
    deliver(released({.type = 9, .usage = 31, .page = 7})); // no press waiting
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 8);
    EXPECT_EQ(sent[0].request, (QVariantMap {{QStringLiteral("ProductID"), kPid},
                                             {QStringLiteral("HidCode"), 30},
                                             {QStringLiteral("PageId"), 7}}));
}

TEST_F(ActionExecutorTest, LaunchesOnlyWebAddressesAndInstalledApplications)
{
    const std::pair<const char *, int> entries[] = {
        {"example.com/page", 1},        {"https://example.org/x?q=1", 1}, {"javascript:alert(1)", 1},
        {"file:///etc/passwd", 1},      {"org.example.Tool", 0},          {"/usr/bin/xterm", 0},
        {"org.example.Missing", 0},     {"ftp://example.com", 1},         {"http://", 1},
    };
    QVariantMap buttons;
    int source = 1;
    for (const auto &[text, kind] : entries) {
        buttons.insert(QStringLiteral("%1").arg(source++, 2, 10, QLatin1Char('0')),
                       QVariantMap {{QStringLiteral("command"), 46},
                                    {QStringLiteral("param1"), QLatin1String(text)},
                                    {QStringLiteral("param2"), kind}});
    }
    useProfiles("A", {{QStringLiteral("Buttons"), buttons}});
    ASSERT_TRUE(processor.applicationList());
    for (qint32 index = 0; index <= qint32(std::size(entries)); ++index) {
        deliver({.type = 7, .value = index});
        deliver(released({.type = 7, .value = index}));
    }
    EXPECT_EQ(launcher->urls(),
              (QStringList {QStringLiteral("http://example.com/page"), QStringLiteral("https://example.org/x?q=1")}));
    EXPECT_EQ(launcher->applications(), QStringList {QStringLiteral("org.example.Tool")});
}

TEST_F(ActionExecutorTest, WebAddressChecks)
{
    const struct
    {
        QVariant text;
        const char *address;
    } rows[] = {
        {QStringLiteral("www.example.com"), "http://www.example.com"},
        {QStringLiteral("  HTTPS://Example.com/a "), "https://example.com/a"},
        {QStringLiteral("mailto:someone@example.com"), nullptr},
        {QStringLiteral("data:text/html,hi"), nullptr},
        {QString(QStringLiteral("a").repeated(3000)), nullptr},
        {QStringLiteral(""), nullptr},
        {42, nullptr},
        {QVariantList {QStringLiteral("example.com")}, nullptr},
    };
    for (const auto &row : rows) {
        const std::optional<QUrl> url = QvOTFActionExecutor::webAddressOf(row.text);
        EXPECT_EQ(url ? url->toString() : QString(), row.address ? QLatin1String(row.address) : QString())
            << row.text.toString().left(40).toStdString();
    }
}

TEST_F(ActionExecutorTest, InterDeviceFunctions)
{
    QVariantMap buttons {{QStringLiteral("01"), QVariantMap {{QStringLiteral("command"), 51},
                                                           {QStringLiteral("param1"),
                                                            QVariantMap {{QStringLiteral("device"), QStringLiteral("Headset")}}}}}};
    useProfiles("A", {{QStringLiteral("Buttons"), buttons}});
    deliver({.type = 13, .value = 0});
    deliver(released({.type = 13, .value = 0}));
    deliver({.type = 13, .value = 1});
    EXPECT_EQ(actions->take(), (QStringList {QStringLiteral("interDevicePressed(1,Headset)"),
                                             QStringLiteral("interDevicePressed(0,Headset)")}));
}

TEST_F(ActionExecutorTest, SyntheticEventsAndShortcuts)
{
    deliver({.type = 16, .value = 0, .argument = 0x100000, .playMode = 1});
    deliver({.type = 16, .value = 0, .argument = 0, .playMode = 1 | (1 << 8)});
    deliver({.type = 16, .value = 0, .argument = 0, .playMode = 0});
    deliver({.type = 17, .value = 7, .argument = 1});
    deliver({.type = 18, .value = 3, .argument = 1});
    deliver({.type = 19, .value = (0xFFFE & 0xFFFF) | (3 << 16)});
    deliver({.type = 21, .value = 9});
    deliver(released({.type = 21, .value = 9}));
    deliver({.type = 21, .value = 11});
    const auto key = [](quint16 code, qint32 value) {
        return RecordingSyntheticInput::Batch {{EV_KEY, code, value}};
    };
    const Batches expected {
        key(KEY_LEFTMETA, 1),
        key(KEY_A, 1),
        key(KEY_A, 2),
        key(KEY_A, 0),
        key(KEY_LEFTMETA, 0),
        key(KEY_MUTE, 1),
        key(BTN_SIDE, 1),
        {{EV_REL, REL_WHEEL, 3}, {EV_REL, REL_HWHEEL, 2}},
        key(KEY_LEFTCTRL, 1),
        key(KEY_LEFT, 1),
        key(KEY_LEFT, 0),
        key(KEY_LEFTCTRL, 0),
    };
    EXPECT_EQ(input->batches(), expected);
}

TEST_F(ActionExecutorTest, RawKeys)
{
    QVariantList posted;
    const qv::ObserverId observer = qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(QvOTFActionExecutor::kRawHidKeyNotification),
        [&](const qv::Notification &n) { posted.append(n.userInfo); });
    deliver({.type = 23, .usage = 4, .page = 7});
    deliver(released({.type = 23, .usage = 2, .page = 9}));
    qv::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(actions->take(), (QStringList {QStringLiteral("hidKey(4,7,1)"), QStringLiteral("hidKey(2,9,0)")}));
    EXPECT_EQ(posted, (QVariantList {QVariantMap {{QStringLiteral("ProductID"), kPid},
                                                  {QStringLiteral("HidCode"), 4},
                                                  {QStringLiteral("PageId"), 7},
                                                  {QStringLiteral("Down"), true}},
                                     QVariantMap {{QStringLiteral("ProductID"), kPid},
                                                  {QStringLiteral("HidCode"), 2},
                                                  {QStringLiteral("PageId"), 9},
                                                  {QStringLiteral("Down"), false}}}));

    // A keyboard's F9 while logged out blinks the macro LED.
    actions->loggedOut = true;
    deliver(released({.type = 23, .usage = 66, .page = 7, .sourceMacCode = 101}));
    EXPECT_EQ(actions->take(), (QStringList {QStringLiteral("hidKey(66,7,0)"), QStringLiteral("setMacroLED(1)"),
                                             QStringLiteral("setBlinkingEffect(1,1,7,0x2500,10)"),
                                             QStringLiteral("setLEDEffect")}));

    // A mouse's key 123 steps to the next profile while logged in.
    useProfiles("A");
    device.type = QStringLiteral("Mouse");
    deliver(released({.type = 23, .usage = 7, .page = 9, .sourceMacCode = 123}));
    EXPECT_TRUE(switchedTo().isEmpty());
    actions->loggedOut = false;
    deliver({.type = 23, .usage = 7, .page = 9, .sourceMacCode = 123});
    deliver(released({.type = 23, .usage = 7, .page = 9, .sourceMacCode = 123}));
    EXPECT_EQ(switchedTo(), QStringList {QStringLiteral("B")});
}

TEST_F(ActionExecutorTest, ApplicationLinkedProfiles)
{
    const QVariantMap linked {{QStringLiteral("AutoSwitchOn"), true},
                              {QStringLiteral("AppInfo"), QVariantMap {{QStringLiteral("identifier"), QStringLiteral("org.example.Game")}}}};
    QVariantList list {profile("A", "Alpha"), profile("B", "Beta", linked)};
    processor.setProfiles(list);
    processor.setSettings({{QStringLiteral("ActiveProfile"), QStringLiteral("A")}});
    (void)actions->take();

    executor().applicationBecomeActive(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(actions->take(), QStringList());
    executor().applicationBecomeActive(QStringLiteral("org.example.Game"));
    EXPECT_EQ(actions->take(), QStringList {QStringLiteral("activeProfileChanged(B)")});
    // The linked profile is active now: back to the remembered profile.
    executor().applicationBecomeActive(QStringLiteral("org.example.Game"));
    EXPECT_EQ(actions->take(), QStringList {QStringLiteral("activeProfileChanged(A)")});
    executor().applicationBecomeActive(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(actions->take(), QStringList());

    executor().applicationBecomeActive(QStringLiteral("org.example.Game"));
    executor().applicationBecomeActive(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(actions->take(), (QStringList {QStringLiteral("activeProfileChanged(B)"),
                                             QStringLiteral("activeProfileChanged(A)")}));

    processor.setListenToAppBecomeActiveNotification(false);
    executor().applicationBecomeActive(QStringLiteral("org.example.Game"));
    EXPECT_EQ(actions->take(), QStringList());
}

// Settings requests over the engine's port: reading all settings, the
// settings update with its page merges, operation choice and announcement,
// the temporary sensitivity, the on-the-fly key assignment and the colour
// sync.
#include "engine/core/tests/HandlerTestSupport.h"

#include "platform/foundation/Clock.h"

namespace {

using namespace handlertest;
using namespace std::chrono_literals;

class QvCoreEngineSettingsHandlerTest : public HandlerTest
{
protected:
    const QVariantMap kInformation {{"DeviceSettings", QVariantMap {}}, {"Profiles", QVariantList {}}};

    // The settings the update operation was given, and its number; none
    // when no update was made.
    std::optional<std::pair<QVariantList, int>> updateOf(int productId) const
    {
        const QList<Call> made = operations(productId);
        if (made.isEmpty())
            return std::nullopt;
        return std::make_pair(made.last().arguments.at(0).toList(), made.last().arguments.at(1).toInt());
    }
};

TEST_F(QvCoreEngineSettingsHandlerTest, AllSettingsAreAnsweredWithTheProductInformation)
{
    struct Row
    {
        int productId;
        bool ble;
        QStringList calls;
        qsizetype records; // the device-mode command
    };
    const Row rows[] = {
        {kKeyboard, false, {"setUserlogsout", "getDeviceMode"}, 0},
        {kDock, true, {"setUserlogsout"}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.productId);
        clearCalls();
        device(row.productId)._isBLE = row.ble;
        manager(row.productId)->_productInformation = kInformation;
        send(4, {{"ProductID", row.productId}});
        const QList<Received> received = answers();
        EXPECT_EQ(names(calls(row.productId)), row.calls);
        EXPECT_EQ(manager(row.productId)->calls("setUserlogsout").value(0).arguments, QVariantList {false});
        EXPECT_EQ(manager(row.productId)->calls("manageProfiles").value(0).arguments, QVariantList {8});
        const QList<QByteArray> records = newRecords();
        ASSERT_EQ(records.size(), row.records);
        if (row.records) { // docked: parameter 0x80
            EXPECT_TRUE(QvRecordingCommandQueue::describeRecord(records.first()).endsWith(", 00 80)"));
        }
        ASSERT_EQ(ids(received), QList<qint32> {4});
        EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", row.productId}, {"AllDevSettings", kInformation}}));
    }
}

TEST_F(QvCoreEngineSettingsHandlerTest, UpdateMergesTheSelectedPageAndAnnouncesListedKeys)
{
    const QVariantMap page0 {{"Keys", QVariantMap {{"04", 1}}}, {"Buttons", QVariantMap {{"1", 1}}}};
    const QVariantMap page1 {{"Keys", QVariantMap {{"05", 2}}}, {"Buttons", QVariantMap {{"1", 2}}}};
    const QVariantMap page2 {{"Keys", QVariantMap {{"06", 3}}}, {"Dpad", QVariantMap {{"Up", 3}}}};
    const QVariantMap sidePage0 {{"Keys", QVariantMap {{"S1", 7}}}};
    const QVariantMap newKeys {{"07", 9}};
    manager(kKeyboard)->_activeProfile =
        QVariantMap {{"Keymap", QVariantList {page0, page1, page2}}, {"SidePanel", QVariantList {sidePage0}}};
    manager(kKeyboard)->_operationAnswers = {{4, kInformation}};

    struct Row
    {
        const char *name;
        QVariantMap settings;
        QVariantMap expected; // what reaches the manager, without "IsDeviceWired"
        bool announced;
    };
    QVariantMap page1WithKeys = page1;
    page1WithKeys.insert("Keys", newKeys);
    QVariantMap page0WithDpad = page0;
    page0WithDpad.insert("Dpad", QVariantMap {{"Up", 1}});
    QVariantMap ownPage {{"Buttons", QVariantMap {{"9", 9}}}};
    const Row rows[] = {
        {"page only: its entries come up", {{"KeymapID", 2}},
         {{"KeymapID", 2}, {"Keys", page2.value("Keys")}, {"Dpad", page2.value("Dpad")}}, true},
        {"new keys go into the active profile's page", {{"KeymapID", 1}, {"Keys", newKeys}},
         {{"KeymapID", 1}, {"Keys", newKeys}, {"Keymap", QVariantList {page0, page1WithKeys, page2}}}, true},
        {"direction pad alone writes the page back", {{"KeymapID", 0}, {"Dpad", QVariantMap {{"Up", 1}}}},
         {{"KeymapID", 0}, {"Dpad", QVariantMap {{"Up", 1}}}, {"Keymap", QVariantList {page0WithDpad, page1, page2}}},
         true},
        {"the settings' own pages are used", {{"KeymapID", 0}, {"Keymap", QVariantList {ownPage}}},
         {{"KeymapID", 0}, {"Keymap", QVariantList {ownPage}}, {"Buttons", ownPage.value("Buttons")}}, true},
        {"a page that does not exist merges nothing", {{"KeymapID", 5}}, {{"KeymapID", 5}}, true},
        {"side panel page only", {{"SidePanelId", 0}}, {{"SidePanelId", 0}, {"Keys", sidePage0.value("Keys")}}, true},
        {"side panel keys", {{"SidePanelId", 0}, {"Keys", newKeys}},
         {{"SidePanelId", 0}, {"Keys", newKeys}, {"SidePanel", QVariantList {QVariantMap {{"Keys", newKeys}}}}}, true},
        {"no listed key", {{"PollingRate", 1000}}, {{"PollingRate", 1000}}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearCalls();
        send(6, {{"ProductID", kKeyboard}, {"ProfileID", 2}, {"DeviceSettingsDictionary", row.settings}});
        const QList<Received> received = answers();
        const auto update = updateOf(kKeyboard);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->second, 4);
        QVariantMap expected = row.expected;
        expected.insert("IsDeviceWired", true);
        EXPECT_EQ(update->first, (QVariantList {2, expected, kOwnDevice, false}));
        if (!row.announced) {
            EXPECT_TRUE(received.isEmpty());
            continue;
        }
        // The announcement carries the request's own settings.
        QVariantMap announced = row.settings;
        announced.insert("ProfileID", 2);
        ASSERT_EQ(ids(received), QList<qint32> {58});
        EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", kKeyboard}, {"ReturnDictionary", announced}}));
    }
}

TEST_F(QvCoreEngineSettingsHandlerTest, UpdateOperationFollowsTheDevicesChecks)
{
    struct Row
    {
        int productId;
        bool gameLogo;
        bool brightness;
        int operation;
    };
    const Row rows[] = {
        {kKeyboard, true, true, 21}, {kKeyboard, false, true, 20}, {kKeyboard, false, false, 4},
        {kMouse, true, true, 20},    {kMouse, true, false, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.productId << " " << row.gameLogo << row.brightness);
        clearCalls();
        device(row.productId)._gameLogoChanged = row.gameLogo;
        device(row.productId)._brightnessUpdates = row.brightness;
        manager(row.productId)->_operationAnswers = {{row.operation, kInformation}};
        const QVariantMap request {{"ProductID", row.productId}, {"ProfileID", 1}, {"DeviceOnly", true},
                                   {"DeviceSettingsDictionary", QVariantMap {{"BrightnessNormal", 50}}}};
        send(6, request);
        EXPECT_EQ(ids(answers()), QList<qint32> {58});
        const auto update = updateOf(row.productId);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->second, row.operation);
        EXPECT_EQ(update->first.size(), 5);
        EXPECT_EQ(update->first.value(4), true);
    }
}

TEST_F(QvCoreEngineSettingsHandlerTest, OnDeviceProfilesAreNamedByTheirPlace)
{
    manager(kMouse)->_profiles = QVariantList {QVariantMap {{"ProfileID", "4"}}, QVariantMap {{"ProfileID", "6"}}};
    manager(kMouse)->_operationAnswers = {{4, kInformation}};
    const QVariantMap settings {{"DPIX", 1200}};
    struct Row
    {
        QVariant position;
        QVariantMap extra;
        QVariantMap expected; // without "IsDeviceWired"; empty: the request ends
    };
    const Row rows[] = {
        {1, {}, {{"DPIX", 1200}, {"ProfileID", 6}, {"NeedToUpdateDevice", true}}},
        {"0", {{"NeedToUpdateDevice", false}}, {{"DPIX", 1200}, {"ProfileID", 4}, {"NeedToUpdateDevice", false}}},
        {2, {}, {}},
        {-1, {}, {}},
        {"first", {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.position.toString().toStdString());
        clearCalls();
        QVariantMap request = row.extra;
        request.insert("ProductID", kMouse);
        request.insert("ProfileID", row.position);
        request.insert("HasVelmoraSupport", true);
        request.insert("DeviceSettingsDictionary", settings);
        send(6, request);
        const QList<Received> received = answers();
        const auto update = updateOf(kMouse);
        if (row.expected.isEmpty()) {
            EXPECT_FALSE(update);
            EXPECT_TRUE(received.isEmpty());
            continue;
        }
        ASSERT_TRUE(update);
        QVariantMap expected = row.expected;
        expected.insert("IsDeviceWired", true);
        EXPECT_EQ(update->first, (QVariantList {row.position, expected, kOwnDevice, true}));
        EXPECT_EQ(ids(received), QList<qint32> {58});
    }
}

TEST_F(QvCoreEngineSettingsHandlerTest, FailedUpdateIsNotAnnounced)
{
    send(6, {{"ProductID", kKeyboard}, {"ProfileID", 1}, {"DeviceSettingsDictionary", QVariantMap {{"GameMode", true}}}});
    EXPECT_TRUE(answers().isEmpty());
    ASSERT_TRUE(updateOf(kKeyboard));
}

TEST_F(QvCoreEngineSettingsHandlerTest, TemporarySensitivityIsAnsweredOnlyOnSuccess)
{
    const QVariantMap settings {{"DPIX", 3200}, {"DPIY", 3200}};
    send(54, {{"ProductID", kMouse}, {"ProfileID", 1}, {"DeviceSettingsDictionary", settings}});
    EXPECT_TRUE(answers().isEmpty());
    manager(kMouse)->_operationAnswers = {{17, kInformation}};
    send(54, {{"ProductID", kMouse}, {"ProfileID", 1}, {"DeviceSettingsDictionary", settings}});
    const QList<Received> received = answers();
    ASSERT_EQ(ids(received), QList<qint32> {54});
    EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", kMouse}, {"ReturnDictionary", kInformation}}));
    QVariantMap applied = settings;
    applied.insert("IsDeviceWired", true);
    EXPECT_EQ(updateOf(kMouse)->first, (QVariantList {1, applied, kOwnDevice}));
    EXPECT_EQ(updateOf(kMouse)->second, 17);
}

TEST_F(QvCoreEngineSettingsHandlerTest, OnTheFlyKeyIsAssignedThroughASettingsUpdate)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    const auto start = clock.now();
    const QVariantMap existing {{"04", QVariantMap {{"command", 1}}}};
    manager(kKeyboard)->_activeProfileSettings = QVariantMap {{"ProfileID", "3"}, {"QvKeys", existing}};
    manager(kKeyboard)->_operationAnswers = {{4, kInformation}};
    send(8, {{"ProductID", kKeyboard}, {"HidCode", 5}, {"PageId", 65281}});
    const QList<Received> received = answers();
    EXPECT_EQ(clock.now() - start, std::chrono::microseconds(500000));

    const QList<Call> made = calls(kKeyboard);
    EXPECT_EQ(names(made),
              (QStringList {"setMacroLED", "setLEDEffectStatic", "device.switchToDefaultSetting", "switchToGameMode",
                            "device.setBlockReport", "device.setAcceptRawKey", "getActiveProfileSettings",
                            "device.hasGameLogoChanged", "device.hasBrightnessUpdates",
                            "manageDeviceProfilesAndSettingsWithData",
                            "clearOTFSpecialEffect"}));
    ASSERT_GE(made.size(), 6);
    EXPECT_EQ(made[0].arguments, (QVariantList {kOwnDevice, false}));
    for (int i : {2, 3, 4, 5})
        EXPECT_EQ(made[i].arguments.last(), false) << i;
    // No macro was recorded on the fly yet: the assignment has no macro.
    QVariantMap table = existing;
    table.insert("05", QVariantMap {{"command", 10}});
    const QVariantMap settings {{"QvKeys", table}, {"IsDeviceWired", true}};
    EXPECT_EQ(updateOf(kKeyboard)->first, (QVariantList {"3", settings, kOwnDevice, false}));
    ASSERT_EQ(ids(received), QList<qint32> {58});
    EXPECT_EQ(received.first().payload,
              (QVariantMap {{"ProductID", kKeyboard},
                            {"ReturnDictionary", QVariantMap {{"QvKeys", table}, {"ProfileID", "3"}}}}));
}

TEST_F(QvCoreEngineSettingsHandlerTest, ColourSyncSetsUpTheEffectOnceAndRestoresIt)
{
    const QVariantMap colour {{"Red", 1.0}, {"Green", 0.5}, {"Blue", 0.0}};
    const auto request = [&](bool sync) {
        QVariantMap r = colour;
        r.insert("ProductID", kKeyboard);
        r.insert("SyncColor", sync);
        r.insert("LEDKBEffects", 0x104); // low byte 4
        return r;
    };
    struct Step
    {
        bool sync;
        QList<Call> expected;
    };
    const Step steps[] = {
        {true, {{"setKBLEDStaticEffectUsingDevice", {kOwnDevice, 4, 0}}, {"setLEDTransitionTime", {true, kOwnDevice}},
                {"setTempKBRGBColorUsingDevice", {kOwnDevice, request(true), 0}}}},
        {true, {{"setTempKBRGBColorUsingDevice", {kOwnDevice, request(true), 0}}}},
        {false, {{"setTempKBRGBColorUsingDevice", {kOwnDevice, request(false), 1}},
                 {"setLEDTransitionTime", {false, kOwnDevice}}, {"setKBLEDStaticEffectUsingDevice", {kOwnDevice, 4, 1}}}},
        {true, {{"setKBLEDStaticEffectUsingDevice", {kOwnDevice, 4, 0}}, {"setLEDTransitionTime", {true, kOwnDevice}},
                {"setTempKBRGBColorUsingDevice", {kOwnDevice, request(true), 0}}}},
    };
    for (const Step &step : steps) {
        clearCalls();
        send(300, request(step.sync));
        EXPECT_TRUE(answers().isEmpty());
        const QList<Call> made = calls(kKeyboard);
        ASSERT_EQ(names(made), names(step.expected));
        for (qsizetype i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].arguments, step.expected[i].arguments) << made[i].name.toStdString();
    }
    // The flag is one for all devices: a sync for another device finds it set.
    clearCalls();
    QVariantMap mouse = request(true);
    mouse.insert("ProductID", kMouse);
    send(300, mouse);
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_EQ(names(calls(kMouse)), QStringList {"setTempKBRGBColorUsingDevice"});
}

} // namespace

// Profile requests over the engine's port: the answers of the read requests,
// the manager operations of add, copy, replace, delete and activate, and the
// profiles of all devices.
#include "engine/core/tests/HandlerTestSupport.h"

#include <QRegularExpression>

namespace {

using namespace handlertest;

class QvCoreEngineProfileHandlerTest : public HandlerTest
{
protected:
    const QVariantList kStored {
        QVariantMap {{"ProfileID", 1}, {"ProfileName", "Default"}, {"DPIX", 800}},
        QVariantMap {{"ProfileID", 2}, {"ProfileName", "Race"}, {"DPIX", 1600}},
    };
    const QVariantMap kInformation {{"DeviceSettings", QVariantMap {{"ActiveProfile", 2}}}, {"Profiles", QVariantList {}}};
};

TEST_F(QvCoreEngineProfileHandlerTest, ReadRequestsAnswerWithTheManagersValues)
{
    manager(kKeyboard)->_profiles = kStored;
    manager(kKeyboard)->_activeProfile = kStored.at(1);
    manager(kKeyboard)->_productDescription = QVariantMap {{"ActiveProfile", 2}, {"FetchingInProgress", false}};
    struct Row
    {
        qint32 id;
        int productId;
        QVariantMap payload;
    };
    const Row rows[] = {
        {1, kKeyboard, {{"ProductID", kKeyboard}, {"AllProfiles", kStored}}},
        {2, kKeyboard, {{"ProductID", kKeyboard}, {"ActiveProfile", kStored.at(1)}}},
        {3, kKeyboard, {{"ProductID", kKeyboard}, {"ProductDesc", manager(kKeyboard)->_productDescription}}},
        // The manager answers nothing: "ProductID" only.
        {1, kMouse, {{"ProductID", kMouse}}},
        {2, kMouse, {{"ProductID", kMouse}}},
        {3, kMouse, {{"ProductID", kMouse}}},
    };
    for (const Row &row : rows)
        send(row.id, {{"ProductID", row.productId}, {"ResponseMsgPortName", "plugin"}});
    const QList<Received> received = answers();
    ASSERT_EQ(received.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].messageId, rows[i].id);
        EXPECT_EQ(received[i].payload, rows[i].payload);
    }
}

TEST_F(QvCoreEngineProfileHandlerTest, SetActiveProfileHandsTheStoredProfileToBrightnessThenSetActive)
{
    manager(kKeyboard)->_profiles = kStored;
    struct Row
    {
        const char *name;
        QVariantMap request; // "ProductID" added
        bool setActiveSucceeds;
        bool called;
        bool answered;
    };
    const Row rows[] = {
        {"self-initiated, succeeds", {{"ProfileID", "2"}, {"HasVelmoraSupport", true}, {"SelfInitiated", true}}, true, true, true},
        {"self-initiated, fails", {{"ProfileID", 2}, {"SelfInitiated", true}}, false, true, false},
        {"from the configurator", {{"ProfileID", 2}}, true, true, false},
        {"SelfInitiated false", {{"ProfileID", 2}, {"SelfInitiated", false}}, true, true, false},
        {"unknown profile", {{"ProfileID", 7}, {"SelfInitiated", true}}, true, false, false},
        {"no profile id", {{"SelfInitiated", true}}, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearCalls();
        manager(kKeyboard)->_operationAnswers.clear();
        if (row.setActiveSucceeds)
            manager(kKeyboard)->_operationAnswers.insert(6, kInformation);
        QVariantMap request = row.request;
        request.insert("ProductID", kKeyboard);
        send(10, request);
        const QList<Received> received = answers();
        const QList<Call> made = operations(kKeyboard);
        if (!row.called) {
            EXPECT_TRUE(made.isEmpty());
            EXPECT_TRUE(received.isEmpty());
            continue;
        }
        QVariantMap profile = kStored.at(1).toMap();
        profile.insert("IsDeviceWired", true);
        const QVariantList list {row.request.value("ProfileID"), profile, kOwnDevice,
                                 row.request.value("HasVelmoraSupport").toBool()};
        ASSERT_EQ(made.size(), 2);
        EXPECT_EQ(made[0].arguments, (QVariantList {list, 20}));
        EXPECT_EQ(made[1].arguments, (QVariantList {list, 6}));
        if (row.answered) {
            ASSERT_EQ(ids(received), QList<qint32> {10});
            EXPECT_EQ(received.first().payload,
                      (QVariantMap {{"ProductID", kKeyboard}, {"ReturnDictionary", kInformation}}));
        } else {
            EXPECT_TRUE(received.isEmpty());
        }
    }
}

TEST_F(QvCoreEngineProfileHandlerTest, AddedProfileIsStoredBeforeItsBrightnessIsApplied)
{
    manager(kMouse)->_profiles = kStored;
    const QVariantMap settings {{"ProfileID", 2}, {"ProfileName", "New"}, {"Profiles", QVariantList {1}}};
    struct Row
    {
        const char *name;
        QVariantMap extra;
        bool addSucceeds;
        QVariant expectedId;  // the id the profile is added under
        bool keepsProfiles;
        QVariant deviceOnly;  // the fifth item of the update
    };
    const Row rows[] = {
        {"kept in the store", {{"DeviceOnly", true}}, true, 2, true, true},
        {"kept on the device: lowest free id", {{"HasVelmoraSupport", true}}, true, 3, false, {}},
        {"store refuses", {}, false, 2, true, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        clearCalls();
        manager(kMouse)->_operationAnswers.clear();
        if (row.addSucceeds)
            manager(kMouse)->_operationAnswers.insert(3, kInformation);
        QVariantMap request = row.extra;
        request.insert("ProductID", kMouse);
        request.insert("DeviceSettingsDictionary", settings);
        send(5, request);
        EXPECT_TRUE(answers().isEmpty());

        QVariantMap added = settings;
        added.insert("IsDeviceWired", true);
        added.insert("ProfileID", row.expectedId);
        if (!row.keepsProfiles)
            added.remove("Profiles");
        const bool velmora = row.extra.value("HasVelmoraSupport").toBool();
        const QList<Call> made = operations(kMouse);
        ASSERT_EQ(made.size(), row.addSucceeds ? 2 : 1);
        EXPECT_EQ(made[0].arguments, (QVariantList {QVariantList {added, kOwnDevice, velmora}, 3}));
        if (!row.addSucceeds)
            continue; // the profile that holds the id is left alone
        QVariantList update {row.expectedId, added, kOwnDevice, velmora};
        if (row.deviceOnly.isValid())
            update.append(row.deviceOnly);
        EXPECT_EQ(made[1].arguments, (QVariantList {update, 20}));
    }
}

TEST_F(QvCoreEngineProfileHandlerTest, CopyCarriesTheSourceLayersUnderNewUuids)
{
    manager(kKeyboard)->_profiles = kStored;
    const QVariantMap layerA {{"uuid", "A"}, {"Effect", "Wave"}};
    const QVariantMap layerC {{"uuid", "C"}, {"Effect", "Fire"}};
    manager(kKeyboard)->_profileLayers.insert("1", QVariantMap {{"A", layerA}, {"C", layerC}});
    const QVariantMap laterEntry {{"AdvanceRGB", QVariantMap {{"AdvanceRGBLayers", QVariantList {"A"}}}}};
    const QVariantMap settings {
        {"SourceProfileID", 1},
        {"ProfileID", 9},
        {"ProfileName", "Copy of Default"},
        {"Lighting", QVariantList {QVariantMap {{"LEDID", 18}}}},
        {"LEDEffectList", QVariantMap {
            {"LED0", QVariantMap {{"Color", 1}}},
            {"LED1", QVariantMap {{"AdvanceRGB", QVariantMap {{"Speed", 4}, {"AdvanceRGBLayers", QVariantList {"C", "B", "A"}}}}}},
            {"LED2", laterEntry},
        }},
    };
    manager(kKeyboard)->_operationAnswers.insert(3, kInformation);
    send(5, {{"ProductID", QString::number(kKeyboard)}, {"DeviceSettingsDictionary", settings}, {"HasVelmoraSupport", true}});
    const QList<Received> received = answers();

    // Added under the lowest free id, without the source id.
    const QList<Call> made = operations(kKeyboard);
    ASSERT_EQ(made.size(), 2);
    const QVariantMap added = made[0].arguments.at(0).toList().at(0).toMap();
    EXPECT_EQ(added.value("ProfileID"), 3);
    EXPECT_FALSE(added.contains("SourceProfileID"));
    const QVariantMap effects = added.value("LEDEffectList").toMap();
    const QVariantList newUuids =
        effects.value("LED1").toMap().value("AdvanceRGB").toMap().value("AdvanceRGBLayers").toList();
    ASSERT_EQ(newUuids.size(), 2);
    static const QRegularExpression uuidForm("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (const QVariant &uuid : newUuids)
        EXPECT_TRUE(uuidForm.match(uuid.toString()).hasMatch()) << uuid.toString().toStdString();
    EXPECT_EQ(effects.value("LED1").toMap().value("AdvanceRGB").toMap().value("Speed"), 4);
    EXPECT_EQ(effects.value("LED2").toMap(), laterEntry); // the walk ends at the first entry with layers

    // The copies, in the entry's order, saved for the profile as added.
    const QList<Call> saved = manager(kKeyboard)->calls("setRGBLayers");
    ASSERT_EQ(saved.size(), 1);
    QVariantMap copyC = layerC;
    copyC.insert("uuid", newUuids[0]);
    QVariantMap copyA = layerA;
    copyA.insert("uuid", newUuids[1]);
    EXPECT_EQ(saved.first().arguments,
              (QVariantList {QVariantMap {{newUuids[0].toString(), copyC}, {newUuids[1].toString(), copyA}}, 3}));

    ASSERT_EQ(ids(received), QList<qint32> {58});
    EXPECT_EQ(received.first().payload,
              (QVariantMap {{"ProductID", QString::number(kKeyboard)},
                            {"ReturnDictionary", QVariantMap {{"Lighting", settings.value("Lighting")},
                                                              {"LEDEffectList", effects},
                                                              {"ProfileID", 3}}}}));
}

TEST_F(QvCoreEngineProfileHandlerTest, CopyWithoutSourceLayersKeepsItsListAndIsNotAnswered)
{
    manager(kKeyboard)->_profileLayers.insert("1", QVariantMap {{"Z", QVariantMap {{"uuid", "Z"}}}});
    manager(kKeyboard)->_operationAnswers.insert(3, kInformation);
    const QVariantMap effects {{"LED1", QVariantMap {{"AdvanceRGB", QVariantMap {{"AdvanceRGBLayers", QVariantList {"A"}}}}}}};
    send(5, {{"ProductID", kKeyboard},
             {"DeviceSettingsDictionary", QVariantMap {{"SourceProfileID", 1}, {"ProfileID", 4}, {"LEDEffectList", effects}}}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_TRUE(manager(kKeyboard)->calls("setRGBLayers").isEmpty());
    const QList<Call> made = operations(kKeyboard);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].arguments.at(0).toList().at(0).toMap(),
              (QVariantMap {{"ProfileID", 4}, {"LEDEffectList", effects}, {"IsDeviceWired", true}}));
}

TEST_F(QvCoreEngineProfileHandlerTest, ReplaceAndDeleteGoToTheirOperations)
{
    manager(kKeyboard)->_profileLayers.insert("2", QVariantMap {{"L1", QVariantMap {}}, {"L2", QVariantMap {}}});
    manager(kKeyboard)->_operationAnswers.insert(9, kInformation);
    manager(kKeyboard)->_operationAnswers.insert(5, kInformation);
    send(7, {{"ProductID", kKeyboard}, {"AllProfiles", kStored}, {"HasVelmoraSupport", true}});
    send(9, {{"ProductID", kKeyboard}, {"ProfileID", 2}});
    manager(kMouse)->_operationAnswers.clear();
    send(7, {{"ProductID", kMouse}, {"AllProfiles", kStored}}); // fails: no answer
    const QList<Received> received = answers();
    ASSERT_EQ(ids(received), QList<qint32> {7});
    EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", kKeyboard}, {"ReturnDictionary", kInformation}}));

    const QList<Call> made = calls(kKeyboard);
    EXPECT_EQ(names(made), (QStringList {"manageDeviceProfilesAndSettingsWithData", "getAllRGBLayersForProfile",
                                         "deleteRGBLayers", "manageDeviceProfilesAndSettingsWithData"}));
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made[0].arguments, (QVariantList {QVariantList {kStored, kOwnDevice, true}, 9}));
    EXPECT_EQ(made[2].arguments, (QVariantList {QVariantList {"L1", "L2"}, 2}));
    EXPECT_EQ(made[3].arguments, (QVariantList {QVariantList {2, kOwnDevice, false}, 5}));
}

TEST_F(QvCoreEngineProfileHandlerTest, ProfilesOfAllDevicesListEveryManagerByProductId)
{
    manager(kKeyboard)->_profiles = kStored;
    manager(kDock)->_profiles = QVariantList {QVariantMap {{"ProfileID", 5}, {"DPIX", 400}}};
    device(kDock)._attached = false;
    send(62, {{"Anything", 1}});
    ASSERT_TRUE(porttest::spinUntil([&] { return !m_peer.received().isEmpty(); }));
    const QList<Received> received = m_peer.received();
    ASSERT_EQ(ids(received), QList<qint32> {62});
    const QVariantMap payload = received.first().payload;
    EXPECT_EQ(payload.keys(), QStringList {"AllProfilesOfDevices"});
    const QVariantMap all = payload.value("AllProfilesOfDevices").toMap();
    EXPECT_EQ(all.keys(), (QStringList {"2565", "2832", "3121", "3329", "37"}));
    EXPECT_EQ(all.value("3121").toList(),
              (QVariantList {QVariantMap {{"ProfileID", 1}, {"ProfileName", "Default"}},
                             QVariantMap {{"ProfileID", 2}, {"ProfileName", "Race"}}}));
    EXPECT_EQ(all.value("37").toList(), (QVariantList {QVariantMap {{"ProfileID", 5}}}));
    EXPECT_EQ(all.value("2565").toList(), QVariantList {});
}

} // namespace

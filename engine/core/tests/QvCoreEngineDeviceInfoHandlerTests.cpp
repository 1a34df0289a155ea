// Device information and maintenance requests over the engine's port: the
// manager call each makes, the answers the device manager sends when the
// device replies, the refresh and per-key lighting answers, and requests
// for products without a manager.
#include "engine/core/tests/HandlerTestSupport.h"

namespace {

using namespace handlertest;

class QvCoreEngineDeviceInfoHandlerTest : public HandlerTest
{
};

TEST_F(QvCoreEngineDeviceInfoHandlerTest, EachRequestMakesItsManagerCallAndGetsTheDevicesAnswer)
{
    // What the (fake) device replies, by answer id.
    manager(kKeyboard)->_deviceAnswers = {
        {14, {{"FirmwareVersion", "1.07"}}},       {15, {{"BatteryPercentLevel", 80}}},
        {16, {{"ChargingStatus", 1}}},             {68, {{"DeviceEdition", 2}, {"DeviceLayout", 1}, {"ReturnStatus", 0}}},
        {86, {{"MacroKeysCover", true}}},          {102, {{"SidePadConnected", false}}},
    };
    struct Row
    {
        qint32 id;
        QVariantMap request; // "ProductID" added
        Call expected;
        std::optional<qint32> answer;
    };
    const Row rows[] = {
        {14, {}, {"getFirmwareVersion", {}}, 14},
        {15, {}, {"getBatteryLevelUsingDevice", {kOwnDevice}}, 15},
        {16, {}, {"getDeviceChargingStatusUsingDevice", {kOwnDevice}}, 16},
        // Each version number is used as one byte.
        {68, {{"MajorVersion", 1}, {"MinorVersion", 0x207}}, {"getEditionInfoWithFWVersion", {0x0107}}, 68},
        {86, {}, {"getDeviceMacroKeysCoverInfo", {}}, 86},
        {102, {}, {"getMouseSidePadConnectionStatus", {}}, 102},
        {12, {{"FlagValue", true}}, {"listenForHIDReportsUsingDevice", {kOwnDevice, true}}, {}},
        {13, {{"FlagValue", false}}, {"listenForDeviceAttachmentUsingDevice", {kOwnDevice, false}}, {}},
        {13, {}, {"listenForDeviceAttachmentUsingDevice", {kOwnDevice, false}}, {}},
        {83, {{"GenericIPCMessageID", 0}}, {"startAutoAdjustMicLevel", {}}, {}},
        {83, {{"GenericIPCMessageID", 1}}, {"stopAutoAdjustMicLevel", {}}, {}},
        {83, {}, {"startAutoAdjustMicLevel", {}}, {}}, // a missing id counts as 0
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected.name.toStdString());
        clearCalls();
        QVariantMap request = row.request;
        request.insert("ProductID", QString::number(kKeyboard)); // decimal text works too
        send(row.id, request);
        const QList<Received> received = answers();
        const QList<Call> made = calls(kKeyboard);
        ASSERT_EQ(made.size(), 1) << names(made).join(", ").toStdString();
        EXPECT_EQ(made.first().name, row.expected.name);
        EXPECT_EQ(made.first().arguments, row.expected.arguments);
        if (!row.answer) {
            EXPECT_TRUE(received.isEmpty());
            continue;
        }
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received.first().messageId, *row.answer);
        QVariantMap expected = manager(kKeyboard)->_deviceAnswers.value(*row.answer);
        expected.insert("ProductID", kKeyboard);
        EXPECT_EQ(received.first().payload, expected);
    }

    clearCalls();
    send(83, {{"ProductID", kKeyboard}, {"GenericIPCMessageID", 2}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_TRUE(calls(kKeyboard).isEmpty());
}

TEST_F(QvCoreEngineDeviceInfoHandlerTest, SerialNumberRequestAlsoAsksTheFirmwareVersion)
{
    manager(kMouse)->_deviceAnswers = {{82, {{"SerialNumber", "QV0042"}}}, {14, {{"FirmwareVersion", "2.00"}}}};
    send(82, {{"ProductID", kMouse}});
    const QList<Received> received = answers();
    EXPECT_EQ(ids(received), (QList<qint32> {82, 14}));
    EXPECT_EQ(names(calls(kMouse)), (QStringList {"setSerialNumberRequest", "getSerialNumber", "getFirmwareVersion"}));
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].payload, (QVariantMap {{"ProductID", kMouse}, {"SerialNumber", "QV0042"}}));
}

TEST_F(QvCoreEngineDeviceInfoHandlerTest, RefreshAppliesTheActiveProfileAndTheDeviceMode)
{
    const QVariantMap active {{"ProfileID", 3}, {"ProfileName", "Work"}};
    const QVariantMap result {{"DeviceSettings", QVariantMap {{"GameMode", true}}}, {"Profiles", QVariantList {}}};
    struct Row
    {
        int productId;
        char modeParameter;
        QVariantMap extra;
        bool velmora;
    };
    const Row rows[] = {
        {kKeyboard, '\x00', {{"HasVelmoraSupport", true}}, true},
        {kDock, '\x80', {}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.productId);
        clearCalls();
        manager(row.productId)->_activeProfile = active;
        manager(row.productId)->_operationAnswers = {{0, result}};
        QVariantMap request = row.extra;
        request.insert("ProductID", row.productId);
        send(11, request);
        const QList<Received> received = answers();

        const QList<QByteArray> records = newRecords();
        ASSERT_EQ(records.size(), 1);
        const QString described = QvRecordingCommandQueue::describeRecord(records.first());
        EXPECT_TRUE(described.contains("command 0x0004"));
        EXPECT_TRUE(described.endsWith(QStringLiteral(", 00 %1)").arg(quint8(row.modeParameter), 2, 16, QLatin1Char('0'))))
            << described.toStdString();
        QVariantMap applied = active;
        applied.insert("IsDeviceWired", row.productId == kKeyboard);
        const QList<Call> made = calls(row.productId);
        EXPECT_EQ(names(made), (QStringList {"manageDeviceProfilesAndSettingsWithData", "setGameModeUsingDevice",
                                             "device.setGameModeToDriver"}));
        ASSERT_EQ(made.size(), 3);
        EXPECT_EQ(made[0].arguments, (QVariantList {QVariantList {"Profiles", applied, kOwnDevice, row.velmora}, 0}));
        EXPECT_EQ(made[1].arguments, (QVariantList {kOwnDevice, 1}));
        EXPECT_EQ(made[2].arguments, (QVariantList {true}));
        ASSERT_EQ(ids(received), QList<qint32> {11});
        EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", row.productId}, {"ReturnDictionary", result}}));
    }

    // Nothing applied: no game mode and no answer.
    clearCalls();
    manager(kKeyboard)->_operationAnswers.clear();
    send(11, {{"ProductID", kKeyboard}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_EQ(names(calls(kKeyboard)), QStringList {"manageDeviceProfilesAndSettingsWithData"});
}

TEST_F(QvCoreEngineDeviceInfoHandlerTest, PerKeyLightingGoesToTheManagerWithItsProfile)
{
    const QVariantMap lighting {{"KeyColors", QVariantMap {{"04", 0xFF0000}}}};
    const QVariantMap information {{"DeviceSettings", QVariantMap {}}};
    manager(kKeyboard)->_operationAnswers = {{19, information}};
    send(88, {{"ProductID", kKeyboard}, {"ProfileID", 2}, {"DeviceSettingsDictionary", lighting}});
    QList<Received> received = answers();
    QVariantMap settings = lighting;
    settings.insert("IsDeviceWired", true);
    ASSERT_EQ(operations(kKeyboard).size(), 1);
    EXPECT_EQ(operations(kKeyboard).first().arguments, (QVariantList {QVariantList {2, settings, kOwnDevice}, 19}));
    ASSERT_EQ(ids(received), QList<qint32> {88});
    EXPECT_EQ(received.first().payload, (QVariantMap {{"ProductID", kKeyboard}, {"ReturnDictionary", information}}));

    // Without "ProfileID" the list reaches the manager empty; a failure is not answered.
    clearCalls();
    manager(kKeyboard)->_operationAnswers.clear();
    send(88, {{"ProductID", kKeyboard}, {"DeviceSettingsDictionary", lighting}});
    EXPECT_TRUE(answers().isEmpty());
    ASSERT_EQ(operations(kKeyboard).size(), 1);
    EXPECT_EQ(operations(kKeyboard).first().arguments, (QVariantList {QVariantList {}, 19}));
}

// Every request of these handlers for a product without a manager (or with
// no product at all) is dropped: no manager is asked anything, nothing is
// answered, no command is queued.
TEST_F(QvCoreEngineDeviceInfoHandlerTest, RequestsForProductsWithoutAManagerAreDropped)
{
    for (QvRecordingDeviceManager *m : std::as_const(m_managers)) {
        m->_activeProfile = QVariantMap {{"ProfileID", 1}};
        m->_profiles = QVariantList {QVariantMap {{"ProfileID", 1}}};
        for (int operation : {0, 3, 4, 5, 6, 9, 17, 19, 20, 21})
            m->_operationAnswers.insert(operation, QVariantMap {{"DeviceSettings", QVariantMap {}}});
        m->_deviceAnswers = {{14, {}}, {15, {}}, {16, {}}, {68, {}}, {82, {}}, {86, {}}, {102, {}}};
    }
    const qint32 handled[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 54, 68, 82, 83, 86, 88, 102, 300};
    const QVariantMap settings {{"Keys", QVariantMap {}}, {"SourceProfileID", 1}, {"LEDEffectList", QVariantMap {}}};
    for (const QVariant &productId : {QVariant(kUnknown), QVariant("no number"), QVariant()}) {
        for (qint32 id : handled) {
            QVariantMap request {{"ProfileID", 1}, {"SelfInitiated", true}, {"DeviceSettingsDictionary", settings},
                                 {"ResponseMsgPortName", "x"}};
            if (productId.isValid())
                request.insert("ProductID", productId);
            send(id, request);
        }
    }
    EXPECT_TRUE(answers().isEmpty());
    for (QvRecordingDeviceManager *m : std::as_const(m_managers))
        EXPECT_TRUE(calls(m->recordingDevice().productID()).isEmpty()) << m->recordingDevice().productID();
    EXPECT_TRUE(newRecords().isEmpty());
}

} // namespace

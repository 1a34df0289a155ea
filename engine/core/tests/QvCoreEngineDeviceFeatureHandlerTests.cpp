// The inter-device function, surface calibration and on-board profile fetch
// handlers over the port: what they ask of the device manager and what they
// answer.
#include "engine/core/QvDeviceRegistry.h"
#include "engine/core/tests/FeatureTestSupport.h"

#include <gtest/gtest.h>

using namespace featuretest;

namespace {

using M = QVariantMap;
using L = QVariantList;

class QvCoreEngineDeviceFeatureHandlerTest : public FeatureHandlerTest
{
protected:
    // Sends one request and gives what came back.
    QList<Received> exchange(qint32 messageId, const QVariantMap &request)
    {
        send(messageId, request);
        return answers();
    }
    // The calibration store calls as [dictionary, operation].
    QList<QVariantList> calibrationCalls(int productId) const
    {
        QList<QVariantList> list;
        for (const Call &call : manager(productId)->calls(QStringLiteral("manageSurfaceCalibrationWithDictionary")))
            list.append(call.arguments);
        return list;
    }
    QList<QVariantList> operationArguments(int productId) const
    {
        QList<QVariantList> list;
        for (const Call &call : operations(productId))
            list.append(QVariantList {call.arguments.value(1)} + call.arguments.value(0).toList());
        return list;
    }
    QVariantMap defaults(int productId) const
    {
        return m_delegate->devices()->objectForKey(QvDeviceRegistry::defaultSettingsKey(productId)).toMap();
    }
};

const M kFunction {{"Interdevice ID", "F-1"}, {"Name", "Mute headset"}, {"TargetPID", 2565}};
const M kRenamed {{"Interdevice ID", "F-1"}, {"Name", "Mic off"}, {"TargetPID", 2565}};

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, InterdeviceRequestsGoToTheStoreAndAnswerItsStatus)
{
    struct Case
    {
        const char *name;
        qint32 id;
        M extra;
        L stored; // the list before the request
        M payload; // besides "ProductID"
        L storedAfter;
        QList<QVariantList> calls;
    };
    const Case cases[] = {
        {"list, none", 63, {}, {}, {}, {}, {}},
        {"list", 63, {}, {kFunction}, {{"InterdeviceSettings", L {kFunction}}}, {kFunction}, {}},
        {"add", 64, {{"InterdeviceSettingsDictionary", kFunction}}, {}, {{"ReturnStatus", 0}}, {kFunction},
         {{"manageInterdeviceWithData", L {kFunction}, 1}}},
        {"add without function", 64, {}, {}, {{"ReturnStatus", -1}}, {}, {{"manageInterdeviceWithData", L {}, 1}}},
        {"delete", 65, {{"Interdevice ID", "F-1"}}, {kFunction}, {{"ReturnStatus", 0}}, {},
         {{"manageInterdeviceWithData", L {"F-1"}, 2}}},
        {"delete unknown", 65, {{"Interdevice ID", "F-9"}}, {kFunction}, {{"ReturnStatus", 255}}, {kFunction},
         {{"manageInterdeviceWithData", L {"F-9"}, 2}}},
        {"rename", 66, {{"InterdeviceSettingsDictionary", kRenamed}}, {kFunction}, {{"ReturnStatus", 0}}, {kRenamed},
         {{"manageInterdeviceWithData", L {kRenamed}, 3}}},
        {"update", 67, {{"InterdeviceSettingsDictionary", kRenamed}}, {kFunction}, {{"ReturnStatus", 0}},
         {kRenamed}, {{"manageInterdeviceWithData", L {kRenamed}, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        features(kKeyboard)._functions = c.stored;
        features(kKeyboard).clearCalls();
        M request = c.extra;
        request.insert("ProductID", kKeyboard);
        request.insert("ResponseMsgPortName", "plugin");
        const QList<Received> received = exchange(c.id, request);
        ASSERT_EQ(ids(received), QList<qint32> {c.id});
        M payload = c.payload;
        payload.insert("ProductID", kKeyboard);
        EXPECT_EQ(received.first().payload, payload);
        EXPECT_EQ(features(kKeyboard)._functions, c.storedAfter);
        EXPECT_EQ(featureCalls(kKeyboard), c.calls);
    }
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, InterdeviceRequestsWithoutStoreOrManager)
{
    dropFeatures(kKeyboard);
    EXPECT_EQ(exchange(63, {{"ProductID", kKeyboard}}).value(0).payload, (M {{"ProductID", kKeyboard}}));
    EXPECT_EQ(exchange(64, {{"ProductID", kKeyboard}, {"InterdeviceSettingsDictionary", kFunction}}).value(0).payload,
              (M {{"ProductID", kKeyboard}, {"ReturnStatus", -1}}));
    for (const qint32 id : {63, 64, 65, 66, 67})
        send(id, {{"ProductID", kUnknown}, {"InterdeviceSettingsDictionary", kFunction}});
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, CalibrationRunsReachTheManager)
{
    struct Case
    {
        const char *name;
        qint32 id;
        M extra;
        QList<QVariantList> calls;
    };
    const Case cases[] = {
        {"initiate, defaults", 73, {}, {{"setCalibrationType", -1}, {"initiateCalibration", 1.0}}},
        {"initiate, click type", 73, {{"InitiateCalibrationType", 0}, {"SurfaceCalibrationVersion", 3.0}},
         {{"setCalibrationType", -1}, {"setCalibrationType", 0}, {"initiateCalibration", 3.0}}},
        {"initiate, run type", 73, {{"InitiateCalibrationType", 1}},
         {{"setCalibrationType", -1}, {"setCalibrationType", 1}, {"initiateCalibration", 1.0}}},
        {"start, default type", 84, {}, {{"startNewCalibration", 1}}},
        {"start, from the manager", 84,
         {{"CalibrationSensorID", 5}, {"InitiateCalibrationType", 1}, {"SurfaceCalibrationVersion", 3.0},
          {"ResponseMsgPortName", ""}},
         {{"startNewCalibration", 1}}},
        {"start, click type", 84, {{"InitiateCalibrationType", 0}}, {{"startNewCalibration", 0}}},
        {"stop, defaults", 85, {}, {{"stopNewCalibration", 1, 5}}},
        {"stop, given", 85, {{"InitiateCalibrationType", 0}, {"CalibrationSensorID", 2}}, {{"stopNewCalibration", 0, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        features(kMouse).clearCalls();
        M request = c.extra;
        request.insert("ProductID", kMouse);
        EXPECT_TRUE(exchange(c.id, request).isEmpty());
        EXPECT_EQ(featureCalls(kMouse), c.calls);
    }
    for (const qint32 id : {73, 84, 85})
        send(id, {{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, GetSurfaceCalibrationInfoAddsTheSynchronisedMats)
{
    const L mats {M {{"MatID", "cloth"}}, M {{"MatID", "glass"}}};
    struct Case
    {
        const char *name;
        QVariant local;
        QVariant synced;
        M info;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, {}},
        {"local alone", M {{"IsCalibrationActive", true}}, M {{"Other", 1}}, {{"IsCalibrationActive", true}}},
        {"mats added", M {{"IsCalibrationActive", true}}, M {{"Mats", mats}},
         {{"IsCalibrationActive", true}, {"Mats", mats}}},
        {"mats replaced", M {{"ActiveMat", "glass"}, {"Mats", L {"old"}}}, M {{"Mats", mats}},
         {{"ActiveMat", "glass"}, {"Mats", mats}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager(kMouse)->_calibration = c.local;
        manager(kMouse)->_syncedCalibration = c.synced;
        const QList<Received> received = exchange(74, {{"ProductID", kMouse}});
        ASSERT_EQ(ids(received), QList<qint32> {74});
        EXPECT_EQ(received.first().payload, (M {{"ProductID", kMouse}, {"SurfaceCalibrationInfo", c.info}}));
    }
    send(74, {{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, SaveSurfaceCalibrationInfoSplitsLocalSettingsAndMats)
{
    const L mats {M {{"MatID", "cloth"}}};
    struct Case
    {
        const char *name;
        M extra;
        QList<QVariantList> calls;
    };
    const Case cases[] = {
        {"with mats", {{"SurfaceCalibrationInfo", M {{"ActiveMat", "cloth"}, {"Mats", mats}}}},
         {{M {{"ActiveMat", "cloth"}}, 1}, {M {{"Mats", mats}}, 3}}},
        {"without mats", {{"SurfaceCalibrationInfo", M {{"ActiveMat", "cloth"}}}}, {{M {{"ActiveMat", "cloth"}}, 1}, {M {}, 3}}},
        {"without info", {}, {{M {}, 1}, {M {}, 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearCalls();
        M request = c.extra;
        request.insert("ProductID", kMouse);
        EXPECT_TRUE(exchange(75, request).isEmpty());
        EXPECT_EQ(calibrationCalls(kMouse), c.calls);
    }
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, FetchDeviceProfilesMarksTheFetchOnACopyOfTheDefaults)
{
    for (const int productId : {kKeyboard, kDock}) {
        SCOPED_TRACE(productId);
        QVariantMap stored = defaults(productId);
        L profiles = stored.value("Profiles").toList();
        if (profiles.isEmpty())
            profiles.append(M {});
        M first = profiles.first().toMap();
        first.insert("Acceleration", 3);
        first.insert("AccelerationOn", true);
        profiles.first() = first;
        stored.insert("Profiles", profiles);
        m_delegate->devices()->setObject(QvDeviceRegistry::defaultSettingsKey(productId), stored);
        clearCalls();

        EXPECT_TRUE(exchange(47, {{"ProductID", productId}}).isEmpty());
        // The device mode first: wired 0, through the dock 0x80.
        ASSERT_EQ(newRecords().size(), 1);
        EXPECT_TRUE(QvRecordingCommandQueue::describeRecord(newRecords().first())
                        .endsWith(productId == kDock ? QStringLiteral(" 80)") : QStringLiteral(" 00)")))
            << QvRecordingCommandQueue::describeRecord(newRecords().first()).toStdString();

        M expected = stored;
        expected.insert("FetchingInProgress", true);
        expected.insert("ActiveProfile", 0);
        first.remove("Acceleration");
        first.remove("AccelerationOn");
        profiles.first() = first;
        expected.insert("Profiles", profiles);
        EXPECT_EQ(operationArguments(productId), (QList<QVariantList> {{11, expected, kOwnDevice}}));
        EXPECT_EQ(defaults(productId), stored);
    }

    // Without defaults only the marker is handed on.
    m_delegate->devices()->removeObjectForKey(QvDeviceRegistry::defaultSettingsKey(kKeyboard));
    clearCalls();
    EXPECT_TRUE(exchange(47, {{"ProductID", kKeyboard}}).isEmpty());
    EXPECT_EQ(operationArguments(kKeyboard),
              (QList<QVariantList> {{11, M {{"FetchingInProgress", true}, {"ActiveProfile", 0}}, kOwnDevice}}));
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, ProfileFetchStepsHandTheDefaultsToTheManager)
{
    const M stored = defaults(kKeyboard);
    ASSERT_FALSE(stored.isEmpty());
    struct Case
    {
        qint32 id;
        QVariantList arguments;
    };
    const Case cases[] = {
        {48, {12, stored, kOwnDevice}},
        {49, {13, stored, kOwnDevice}},
        {50, {14, stored, kOwnDevice, kKeyboard}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        clearCalls();
        EXPECT_TRUE(exchange(c.id, {{"ProductID", kKeyboard}}).isEmpty());
        EXPECT_EQ(operationArguments(kKeyboard), QList<QVariantList> {c.arguments});
    }

    // Without defaults the steps do nothing; without a manager nothing at all.
    m_delegate->devices()->removeObjectForKey(QvDeviceRegistry::defaultSettingsKey(kKeyboard));
    clearCalls();
    for (const qint32 id : {48, 49, 50})
        send(id, {{"ProductID", kKeyboard}});
    for (const qint32 id : {40, 41, 46, 47, 48, 49, 50})
        send(id, {{"ProductID", kUnknown}});
    EXPECT_TRUE(answers().isEmpty());
    EXPECT_TRUE(operations(kKeyboard).isEmpty());
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, FetchAllDeviceSettingsReadsEveryStoredProfile)
{
    const M one {{"ProfileID", "1"}, {"ProfileName", "One"}};
    const M two {{"ProfileID", "2"}, {"ProfileName", "Two"}};
    struct Case
    {
        const char *name;
        QVariant profiles;
        QList<QVariantList> arguments;
    };
    const Case cases[] = {
        {"two profiles", L {one, two}, {{10, one, kOwnDevice, 1}, {10, two, kOwnDevice, 2}}},
        {"none stored", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearCalls();
        manager(kKeyboard)->_profiles = c.profiles;
        EXPECT_TRUE(exchange(46, {{"ProductID", kKeyboard}}).isEmpty());
        EXPECT_EQ(operationArguments(kKeyboard), c.arguments);
    }
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, FetchActiveDPISettingsReadsTheActiveProfile)
{
    const M first {{"ProfileID", "2"}, {"DPIX", 1600}, {"DPIY", 1200}, {"Stages", L {400, 800}}, {"StageValue", 1},
                   {"ProfileName", "Game"}};
    const M second {{"ProfileID", "5"}, {"DPIX", 800}, {"ProfileName", "Desk"}};
    struct Case
    {
        const char *name;
        QVariant active;
        QList<QVariantList> arguments;
    };
    const Case cases[] = {
        {"first", "2",
         {{10, M {{"DPIX", 1600}, {"DPIY", 1200}, {"Stages", L {400, 800}}, {"StageValue", 1}}, kOwnDevice, 2}}},
        // Not the list element that the truth value of the id would give.
        {"second, keys it lacks left out", "5", {{10, M {{"DPIX", 800}}, kOwnDevice, 5}}},
        {"unknown", "7", {}},
        {"none", {}, {}},
    };
    manager(kMouse)->_profiles = L {first, second};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearCalls();
        manager(kMouse)->_productDescription = c.active.isValid() ? QVariant(M {{"ActiveProfile", c.active}}) : QVariant();
        EXPECT_TRUE(exchange(41, {{"ProductID", kMouse}}).isEmpty());
        EXPECT_EQ(operationArguments(kMouse), c.arguments);
    }
}

TEST_F(QvCoreEngineDeviceFeatureHandlerTest, CheckFetchingStatusAnswersTheStoredMarker)
{
    struct Case
    {
        const char *name;
        QVariant settings;
        bool fetching;
    };
    const Case cases[] = {
        {"no settings", {}, false},
        {"no marker", M {{"ActiveProfile", "1"}}, false},
        {"fetching", M {{"FetchingInProgress", true}}, true},
        {"done", M {{"FetchingInProgress", false}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager(kKeyboard)->_productDescription = c.settings;
        const QList<Received> received = exchange(40, {{"ProductID", kKeyboard}});
        ASSERT_EQ(ids(received), QList<qint32> {40});
        EXPECT_EQ(received.first().payload, (M {{"ProductID", kKeyboard}, {"ReturnStatus", c.fetching}}));
    }
}

} // namespace

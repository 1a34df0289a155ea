// The intake path of a whole message: decoding on the serial queue, then the
// handler of its id on the main thread.
#include "Common/QvCoreUtility.h"
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/foundation/PropertyList.h"

#include <QThread>

#include <limits>
#include <mutex>

namespace {

struct Dispatched
{
    qint32 messageId;
    QString handler;
    QVariantMap request;
    bool onMainThread;
};

class QvCoreEngineDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QvCoreEngineServices services;
        services.dispatchObserver = [this](qint32 id, std::string_view handler, const QVariantMap &request) {
            m_dispatched.append({id, QString::fromLatin1(handler.data(), qsizetype(handler.size())), request,
                                 QThread::currentThread() == QCoreApplication::instance()->thread()});
        };
        m_delegate = std::make_unique<QvCoreEngineAppDelegate>(std::move(services));
    }

    void send(qint32 id, const QVariantMap &request)
    {
        m_delegate->messageReceivedWithId(id, QvCoreUtility::convertDictionaryToData(request));
    }

    // Sends a marker request last; once it is handled, everything sent
    // before it has been too.
    QList<Dispatched> dispatchedBeforeMarker()
    {
        send(1, {{"Marker", true}});
        EXPECT_TRUE(porttest::spinUntil([&] {
            return !m_dispatched.isEmpty() && m_dispatched.last().request.value("Marker").toBool();
        }));
        QList<Dispatched> all = m_dispatched;
        if (!all.isEmpty())
            all.removeLast();
        return all;
    }

    enginetest::EngineRoot m_root {false};
    QList<Dispatched> m_dispatched;
    std::unique_ptr<QvCoreEngineAppDelegate> m_delegate;
};

struct Row
{
    qint32 id;
    const char *handler;
};

// Every handled id with its handler.
constexpr Row kHandled[] = {
    {0, "FindQuorvikDevice:"}, {1, "LoadAllProfiles:"}, {2, "GetActiveProfile:"},
    {3, "GetProductDescription:"}, {4, "GetAllDeviceSettings:"}, {5, "AddDeviceProfile:"},
    {6, "UpdateDeviceSettings:"}, {7, "UpdateAllProfiles:"}, {8, "UpdateKeysForOTF:"},
    {9, "DeleteDeviceProfile:"}, {10, "SetActiveProfile:"}, {11, "RefreshDevice:"},
    {12, "ListenForHIDReports:"}, {13, "ListenForDeviceAttachment:"}, {14, "GetFirmwareVersion:"},
    {15, "GetBatteryLevel:"}, {16, "GetDeviceChargingStatus:"}, {18, "StartRecording:"},
    {19, "StopRecording:"}, {20, "SaveRecording:"}, {21, "StartEditKey:"},
    {22, "DeleteMacroWithId:"}, {23, "DeleteMacroEventAtIndex:"}, {24, "UpdateSequenceDictionary:"},
    {25, "ChangeMacroDetails:"}, {26, "GetMacros:"}, {27, "GetMacroSequences:"},
    {28, "GetSequenceDictionary:"}, {29, "InitiateSingleKey:"}, {30, "StopSingleKey:"},
    {31, "AssignOTF:"}, {32, "CreateMacro:"}, {33, "DeleteAllEventsAtIndex:"},
    {34, "CopyDelayToEvents:"}, {35, "StartRecordingOTF:"}, {36, "StopRecordingOTF:"},
    {37, "UpdateDelayInSequence:"}, {38, "ReleaseQuorvikDevice:"}, {39, "CancelRecordingOTF:"},
    {40, "CheckFetchingStatus:"}, {41, "FetchActiveDPISettings:"}, {46, "FetchAllDeviceSettings:"},
    {47, "FetchDeviceProfiles:"}, {48, "FetchDeviceProfilesIdList:"}, {49, "FetchDeviceProfilesActiveProfileId:"},
    {50, "FetchDeviceProfileNames:"}, {53, "SetMacroMinimumDelay:"}, {54, "UpdateDPITemporarily:"},
    {55, "UpdateMacroDetail:"}, {56, "GetDevices:"}, {59, "ResetDeviceToDefault:"},
    {60, "MigrateData:"}, {62, "GetProfilesOfAllDevices:"}, {63, "GetInterdeviceFunctions:"},
    {64, "AddInterdeviceFunction:"}, {65, "DeleteInterdeviceFunction:"}, {66, "RenameInterdeviceFunction:"},
    {67, "UpdateInterdeviceSettings:"}, {68, "GetDeviceEdition:"}, {73, "InitiateCalibration:"},
    {74, "GetSurfaceCalibrationInfo:"}, {75, "SaveSurfaceCalibrationInfo:"}, {79, "GetStatusForDeviceNeedsMigration:"},
    {80, "MigrationStatusReturn:"}, {82, "GetDeviceSerialNumber:"}, {83, "HandleIPCMessage:"},
    {84, "StartNewCalibration:"}, {85, "StopNewCalibration:"}, {86, "GetDeviceMacroKeysCoverInfo:"},
    {88, "SetKeyRGBLED:"}, {92, "ManualSyncPressed:"}, {93, "SetDeviceRGBLayers:"},
    {94, "GetDeviceRGBLayers:"}, {97, "ExportRGBLayers:"}, {98, "ImportRGBLayers:"},
    {99, "DeleteDeviceRGBLayers:"}, {102, "GetMouseSidePadConnectionStatus:"}, {200, "FetchAllMacros:"},
    {300, "SetTransitionTimeSettings:"},
};

TEST_F(QvCoreEngineDispatchTest, EachHandledIdReachesItsHandlerWithTheDecodedRequest)
{
    for (const Row &row : kHandled)
        send(row.id, {{"ProductID", 4660}, {"Row", row.id}, {"Nested", QVariantMap {{"List", QVariantList {1, "two"}}}}});
    const QList<Dispatched> dispatched = dispatchedBeforeMarker();
    ASSERT_EQ(dispatched.size(), qsizetype(std::size(kHandled)));
    for (qsizetype i = 0; i < dispatched.size(); ++i) {
        const Row &row = kHandled[i];
        SCOPED_TRACE(row.handler);
        EXPECT_EQ(dispatched[i].messageId, row.id);
        EXPECT_EQ(dispatched[i].handler, QLatin1String(row.handler));
        EXPECT_TRUE(dispatched[i].onMainThread);
        const QVariantMap expected {{"ProductID", 4660}, {"Row", row.id},
                                    {"Nested", QVariantMap {{"List", QVariantList {1, "two"}}}}};
        EXPECT_EQ(dispatched[i].request, expected);
    }
}

TEST_F(QvCoreEngineDispatchTest, IdsWithoutHandlerAreDropped)
{
    const qint32 unhandled[] = {-1, -300, std::numeric_limits<qint32>::min(), 17, 42, 43, 44, 45, 51, 52, 57,
                                58, 61, 69, 70, 71, 72, 76, 77, 78, 81, 87, 89, 90, 91, 95, 96, 100, 101,
                                103, 199, 201, 299, 301, std::numeric_limits<qint32>::max()};
    // Each unknown id is logged once, however often it comes.
    static int logged = 0;
    logged = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (text.contains(QLatin1String("no handler for message")))
            ++logged;
    });
    for (int round = 0; round < 3; ++round) {
        for (qint32 id : unhandled) {
            EXPECT_EQ(QvCoreEngineAppDelegate::handlerForMessageId(id), nullptr) << id;
            send(id, {{"ProductID", 4660}});
        }
    }
    EXPECT_TRUE(dispatchedBeforeMarker().isEmpty());
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, int(std::size(unhandled)));
}

TEST_F(QvCoreEngineDispatchTest, UndecodablePayloadReachesTheHandlerAsAnEmptyRequest)
{
    const QByteArray payloads[] = {
        QByteArray("not a property list"),
        QByteArray("bplist00\x01\x02", 10),
        QvCoreUtility::convertDictionaryToData(QVariantMap {{"x", 1}}).left(12),
        qv::PropertyList::toBinary(QVariantList {1, 2, 3}), // decodes, but is no dictionary
    };
    for (const QByteArray &payload : payloads)
        m_delegate->messageReceivedWithId(56, payload);
    const QList<Dispatched> dispatched = dispatchedBeforeMarker();
    ASSERT_EQ(dispatched.size(), qsizetype(std::size(payloads)));
    for (const Dispatched &d : dispatched) {
        EXPECT_EQ(d.handler, QLatin1String("GetDevices:"));
        EXPECT_TRUE(d.request.isEmpty());
    }
}

TEST_F(QvCoreEngineDispatchTest, RequestsAreHandledInArrivalOrderWhateverTheirSize)
{
    QVariantList bulk;
    for (int i = 0; i < 20000; ++i)
        bulk.append(QVariantMap {{"Index", i}, {"Text", QString(40, u'x')}});
    send(6, {{"Order", 1}, {"Bulk", bulk}});
    send(3, {{"Order", 2}});
    send(200, {{"Order", 3}});
    send(6, {{"Order", 4}, {"Bulk", bulk}});
    send(300, {{"Order", 5}});
    const QList<Dispatched> dispatched = dispatchedBeforeMarker();
    ASSERT_EQ(dispatched.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dispatched[i].request.value("Order").toInt(), i + 1);
    EXPECT_EQ(dispatched[0].request.value("Bulk").toList().size(), 20000);
}

} // namespace

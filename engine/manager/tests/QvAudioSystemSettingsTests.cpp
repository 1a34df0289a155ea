// A headset's computer-side audio settings: the framework values each key
// sets, the volume and mute of this headset's audio devices only, and the
// changes made elsewhere (system volume, the mute button, status reports)
// stored and pushed.
#include "Common/QvCoreUtility.h"
#include "engine/manager/QvAudioSystemSettings.h"
#include "engine/manager/QvDeviceAudio.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "testing/manager-sim/QvHexCommandLog.h"
#include "frameworks/audio-settings/QvAudioSettings.h"
#include "platform/audio/FakeAudioSystem.h"
#include "platform/foundation/NotificationCenter.h"
#include "testing/manager-sim/QvFakeInputMonitor.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace QvAudioSystemSettingsTests {
namespace {

using qv::audio::FakeAudioSystem;
using qv::audio::ObjectId;
using qv::audio::Scope;

constexpr quint16 kPid = 0x0A60;
constexpr quint16 kVendor = 0x1B1C;

struct Push
{
    QString port;
    qint32 id;
    QVariantMap payload;
};

class AudioSystemSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    std::shared_ptr<FakeAudioSystem> system = std::make_shared<FakeAudioSystem>();
    std::shared_ptr<QvFakeInputMonitor::State> hid = std::make_shared<QvFakeInputMonitor::State>();
    QvFakeProfileMacroFacade facade;
    QList<Push> pushes;
    ObjectId headset = 0;
    ObjectId otherProduct = 0;
    ObjectId speakers = 0;
    std::unique_ptr<QvAudioSystemSettings> settings;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("QV_SHARED_SUPPORT_DIR", root.filePath(QStringLiteral("support")).toUtf8());
        qputenv("QV_TMP_DIR", root.filePath(QStringLiteral("tmp")).toUtf8());
        headset = system->addDevice(QStringLiteral("Quorvik Dulmar Pro Headset"), {0.5f, false}, {0.5f, false});
        otherProduct = system->addDevice(QStringLiteral("Quorvik Dulmar Lite Headset"), {0.5f, false}, {0.5f, false});
        speakers = system->addDevice(QStringLiteral("Built-in Speakers"), {0.5f, false}, {0.5f, false});
        facade.setActiveProfile({{QStringLiteral("ProfileID"), QStringLiteral("P1")}});
    }

    void TearDown() override
    {
        settings.reset();
        qunsetenv("QV_SHARED_SUPPORT_DIR");
        qunsetenv("QV_TMP_DIR");
    }

    void create(quint16 protocolVersion = 0xC000)
    {
        QvAudioSystemSettings::Services services;
        services.audioSystem = system;
        services.hidMonitor = std::make_unique<QvFakeInputMonitor>(hid);
        services.vendorID = kVendor;
        services.sendToPort = [this](const QString &port, const QByteArray &data, qint32 id) {
            pushes.append({port, id, QvCoreUtility::convertDataToDictionary(data).toMap()});
        };
        settings = std::make_unique<QvAudioSystemSettings>(kPid, QStringLiteral("Dulmar Pro"), QStringLiteral("qvktest"),
                                                           root.filePath(QStringLiteral("plugin")),
                                                           std::move(services));
        settings->setProtocolVersion(protocolVersion);
        settings->setProfileController(&facade);
    }

    void run(const char *operation, const QVariant &value)
    {
        ASSERT_TRUE(settings->performOperation(QLatin1String(operation), QVariantList {value, QVariant(), 0}))
            << operation;
    }

    double framework(quint32 setting) const { return settings->audioSettings()->settings().value(setting); }

    QVariantMap lastChanges() const
    {
        return pushes.isEmpty() ? QVariantMap() : pushes.last().payload.value(QStringLiteral("ReturnDictionary")).toMap();
    }
};

TEST_F(AudioSystemSettingsTest, KeysSetScaledFrameworkValues)
{
    struct Row
    {
        const char *name;
        const char *operation;
        QVariant value;
        quint16 version;
        quint32 setting;
        double expected;
    };
    const QList<Row> rows {
        {"bass 50 of 0..8", "BassValue:", 50, 0xC000, 38, 4.0},
        {"bass -50 of 0..8", "BassValue:", -50, 0xC000, 38, 0.0},
        {"presence -50 of -6..6", "PresenceLevelValue:", -50, 0xC000, 60, -3.0},
        {"voice 50 of -6..6", "VolumeLevel:", 50, 0xC000, 59, 3.0},
        {"noise gate 50 of -60..-10", "NoiseGateVolume:", 50, 0xC000, 78, -35.0},
        {"noise gate 150 as 50", "NoiseGateVolume:", 150, 0xC000, 78, -35.0},
        {"noise gate 100: the minimum", "NoiseGateVolume:", 100, 0xC000, 78, -60.0},
        {"noise reduction 51 on 0xC300 as 25", "AmbientNoiseReduction:", 51, 0xC300, 79, 0.25},
        {"noise reduction 51 on 0xC100", "AmbientNoiseReduction:", 51, 0xC100, 79, 0.51},
        {"mic normalisation 100", "MicVolumeNormalization:", 100, 0xC000, 80, 1.0},
        {"surround mode 0 switches surround on", "SurroundMode:", 0, 0xC000, 95, 1.0},
        {"surround mode 1 switches it off", "SurroundMode:", 1, 0xC000, 95, 0.0},
        {"bass boost switch: low byte 0x100 is off", "BassBoostEnabled:", 0x100, 0xC000, 37, 0.0},
        {"bass boost on", "BassBoostEnabled:", 3, 0xC000, 37, 1.0},
        {"mic normalisation switch", "MicVolumeNormalizationEnabled:", 1, 0xC000, 20, 1.0},
    };
    for (const Row &row : rows) {
        create(row.version);
        run(row.operation, row.value);
        EXPECT_NEAR(framework(row.setting), row.expected, 1e-5) << row.name;
        settings.reset();
    }
}

TEST_F(AudioSystemSettingsTest, EqualiserPresetsAndSpeakerPositions)
{
    create();
    auto band = [](double gain) { return QVariantMap {{QStringLiteral("SoundIntensity"), gain}}; };
    facade.setDefaultProfile({{QStringLiteral("EQList"),
                               QVariantList {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Game")},
                                                          {QStringLiteral("16000"), band(5.5)}}}}});
    facade.setActiveProfile({{QStringLiteral("ProfileID"), QStringLiteral("P1")},
                             {QStringLiteral("EQValueList"),
                              QVariantMap {{QStringLiteral("custom"),
                                            QVariantMap {{QStringLiteral("125"), band(-3.0)},
                                                         {QStringLiteral("31"), band(7.0)}}}}}});
    const double band0 = framework(68);
    const double band1 = framework(69);
    run("EQSelectedPresetName:", QStringLiteral("Custom"));
    EXPECT_DOUBLE_EQ(framework(70), -3.0); // band 2
    EXPECT_DOUBLE_EQ(framework(68), band0);
    EXPECT_DOUBLE_EQ(framework(69), band1);
    EXPECT_DOUBLE_EQ(framework(14), 1.0); // equaliser on
    const double band9 = framework(77);
    run("EQSelectedPresetName:", QStringLiteral("game")); // names of the list are exact
    EXPECT_DOUBLE_EQ(framework(77), band9);
    run("EQSelectedPresetName:", QStringLiteral("Game"));
    EXPECT_DOUBLE_EQ(framework(77), 5.5);

    const double front = framework(114);
    const double centre = framework(116);
    run("Calibration:", QVariantList {-40.0, -100.0, -170.0});
    EXPECT_DOUBLE_EQ(framework(115), -40.0);  // front right
    EXPECT_DOUBLE_EQ(framework(121), -100.0); // side right
    EXPECT_DOUBLE_EQ(framework(119), -170.0); // rear right
    EXPECT_DOUBLE_EQ(framework(114), front);
    EXPECT_DOUBLE_EQ(framework(116), centre);
}

TEST_F(AudioSystemSettingsTest, VolumeAndMuteReachOnlyThisHeadset)
{
    create();
    run("OutputVolume:", 0);
    run("InputVolume:", 40);
    EXPECT_EQ(system->writes(), (QStringList {QStringLiteral("volume %1 output 0").arg(headset),
                                              QStringLiteral("mute %1 output 1").arg(headset),
                                              QStringLiteral("volume %1 input 0.4").arg(headset),
                                              QStringLiteral("mute %1 input 0").arg(headset)}));
    EXPECT_EQ(settings->currentMicVolume(), 40u);
    EXPECT_FLOAT_EQ(*system->volume(otherProduct, Scope::Output), 0.5f);

    // While the microphone is muted a volume of 0 leaves the output mute alone.
    run("MuteMic:", 1);
    EXPECT_EQ(settings->micMuted(), 1u);
    const qsizetype before = system->writes().size();
    run("OutputVolume:", 0);
    EXPECT_EQ(system->writes().mid(before), QStringList {QStringLiteral("volume %1 output 0").arg(headset)});
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(AudioSystemSettingsTest, SystemVolumeChangesAreStoredAndPushed)
{
    struct Row
    {
        const char *name;
        quint16 version;
        Scope scope;
        float volume;
        QVariantMap expected;
    };
    const QString profile = QStringLiteral("P1");
    const QList<Row> rows {
        {"input to 0 on 0xC300 mutes", 0xC300, Scope::Input, 0.0f,
         {{"ProfileID", profile}, {"InputVolume", 0u}, {"MuteMic", true}}},
        {"input to 0 on 0xC000 does not", 0xC000, Scope::Input, 0.0f,
         {{"ProfileID", profile}, {"InputVolume", 0u}, {"MuteMic", false}}},
        {"input 0.37", 0xC000, Scope::Input, 0.37f,
         {{"ProfileID", profile}, {"InputVolume", 37u}, {"MuteMic", false}}},
        {"output 0.8", 0xC000, Scope::Output, 0.8f, {{"ProfileID", profile}, {"OutputVolume", 80u}}},
    };
    for (const Row &row : rows) {
        pushes.clear();
        create(row.version);
        system->changeVolume(headset, row.scope, row.volume);
        ASSERT_EQ(pushes.size(), 1) << row.name;
        EXPECT_EQ(pushes.at(0).id, 58) << row.name;
        EXPECT_EQ(pushes.at(0).port, QStringLiteral("PelluxConfiguratorReplyPort"));
        EXPECT_EQ(pushes.at(0).payload.value(QStringLiteral("ProductID")).toInt(), kPid);
        const QVariantMap changes = lastChanges();
        EXPECT_EQ(changes.keys(), row.expected.keys()) << row.name;
        for (auto it = row.expected.cbegin(); it != row.expected.cend(); ++it)
            EXPECT_EQ(changes.value(it.key()).toLongLong(), it.value().toLongLong()) << row.name << ' '
                                                                                      << it.key().toStdString();
        EXPECT_EQ(facade.updates().last().toList().value(0), QVariant(profile)) << row.name;
        settings.reset();
    }
    // Other devices are not watched, and nothing is pushed once destroyed.
    pushes.clear();
    create();
    system->changeVolume(otherProduct, Scope::Input, 0.1f);
    settings.reset();
    EXPECT_EQ(system->listenerCount(), 0);
    system->changeVolume(headset, Scope::Input, 0.1f);
    EXPECT_TRUE(pushes.isEmpty());
}

TEST_F(AudioSystemSettingsTest, NewDevicesAreWatchedOnce)
{
    create();
    EXPECT_EQ(system->listenerCount(headset, qv::audio::Property::Volume), 2);
    system->changeDevices(QStringLiteral("Quorvik Dulmar Pro Headset (2)"));
    EXPECT_EQ(system->listenerCount(headset, qv::audio::Property::Volume), 2);
    EXPECT_EQ(system->listenerCount(), 5); // two devices in two scopes, and the device list
}

TEST_F(AudioSystemSettingsTest, TheMuteButtonTogglesAndPushesEachPress)
{
    create(0xC300);
    ASSERT_TRUE(settings->monitoring());
    EXPECT_EQ(hid->vendorID, kVendor);
    EXPECT_EQ(hid->productID, kPid);
    ASSERT_TRUE(hid->handler);
    hid->handler(0x0B, 0x2F, 1);
    hid->handler(0x0B, 0x2F, 0); // release
    hid->handler(0x0C, 0x2F, 1); // another page
    EXPECT_TRUE(*system->mute(headset, Scope::Input));
    hid->handler(0x0B, 0x2F, 1);
    EXPECT_FALSE(*system->mute(headset, Scope::Input));
    ASSERT_EQ(pushes.size(), 2);
    EXPECT_EQ(pushes.at(0).id, 58);
    const QVariantMap first = pushes.at(0).payload.value(QStringLiteral("ReturnDictionary")).toMap();
    EXPECT_EQ(first, (QVariantMap {{QStringLiteral("ProfileID"), QStringLiteral("P1")}, {QStringLiteral("MuteMic"), true}}));
    EXPECT_EQ(lastChanges().value(QStringLiteral("MuteMic")), QVariant(false));
    EXPECT_EQ(facade.updates().size(), 2);
    EXPECT_FALSE(*system->mute(otherProduct, Scope::Input));

    // Without an active profile the press still mutes, but nothing is stored.
    facade.setActiveProfile({});
    hid->handler(0x0B, 0x2F, 1);
    EXPECT_TRUE(*system->mute(headset, Scope::Input));
    EXPECT_EQ(pushes.size(), 2);

    // The 0xC100 headsets report their keys instead.
    settings->setProtocolVersion(0xC100);
    hid->handler(0x0B, 0x2F, 1);
    EXPECT_TRUE(*system->mute(headset, Scope::Input));
    settings.reset();
    EXPECT_EQ(hid->closeCount, 1);
}

TEST_F(AudioSystemSettingsTest, StatusReportsOf0xC100)
{
    hid->opens = false;
    create(0xC100);
    EXPECT_FALSE(settings->monitoring());
    QList<QVariantMap> notes;
    auto &center = qv::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver(QStringLiteral("AudioNotificationKey"),
                                             [&notes](const qv::Notification &n) { notes.append(n.userInfo); });
    run("InputVolume:", 50);
    struct Row
    {
        const char *name;
        quint8 reportID;
        QByteArray report;
        QVariantMap expected; // the notification, empty for none
    };
    const QList<Row> rows {
        {"link status", 100, QByteArray("\x00\x02", 2), {{"PID", kPid}, {"AudioLinkStatusKey", 2}}},
        {"volume up (both bits: up wins)", 101, QByteArray("\x00\x03", 2),
         {{"PID", kPid}, {"MuteMic", false}, {"InputVolume", 54u}}},
        {"volume down", 101, QByteArray("\x00\x02", 2), {{"PID", kPid}, {"MuteMic", false}, {"InputVolume", 50u}}},
        {"mute", 101, QByteArray("\x00\x04", 2), {{"PID", kPid}, {"MuteMic", true}, {"InputVolume", 50u}}},
        {"short report", 101, QByteArray("\x00", 1), {}},
        {"other report", 7, QByteArray("\x00\x01", 2), {}},
    };
    for (const Row &row : rows) {
        notes.clear();
        settings->_handleHIDReport(row.reportID, row.report);
        if (row.expected.isEmpty()) {
            EXPECT_TRUE(notes.isEmpty()) << row.name;
            continue;
        }
        ASSERT_EQ(notes.size(), 1) << row.name;
        EXPECT_EQ(notes.at(0).keys(), row.expected.keys()) << row.name;
        for (auto it = row.expected.cbegin(); it != row.expected.cend(); ++it)
            EXPECT_EQ(notes.at(0).value(it.key()).toLongLong(), it.value().toLongLong()) << row.name;
    }
    center.removeObserver(observer);
    EXPECT_TRUE(*system->mute(headset, Scope::Input));
    EXPECT_EQ(lastChanges(), (QVariantMap {{QStringLiteral("ProfileID"), QStringLiteral("P1")},
                                           {QStringLiteral("MuteMic"), true}}));
    // Reports on another platform are ignored.
    settings->setProtocolVersion(0xC300);
    notes.clear();
    settings->_handleHIDReport(100, QByteArray("\x00\x01", 2));
    EXPECT_TRUE(notes.isEmpty());
}

TEST_F(AudioSystemSettingsTest, TheSettingsControllerCreatesItForHeadsets)
{
    const QVariantMap defaults {
        {QStringLiteral("DeviceSettings"),
         QVariantMap {{QStringLiteral("DeviceType"), QStringLiteral("Headset")},
                      {QStringLiteral("ProductString"), QStringLiteral("Dulmar Pro")},
                      {QStringLiteral("ProductPrefix"), QStringLiteral("qvktest")},
                      {QStringLiteral("Platform Used"), 0xC300},
                      {QStringLiteral("MinSideToneGain"), 2},
                      {QStringLiteral("MaxSideToneGain"), 12}}},
        {QStringLiteral("Profiles"), QVariantList {QVariantMap {{QStringLiteral("BassValue"), 0}}}}};
    QvDeviceSettingsController controller(kPid, &facade, defaults, std::make_shared<QvHexCommandLog>());
    auto *deviceAudio = dynamic_cast<QvDeviceAudio *>(controller.controller(QvDeviceSettingsController::DeviceAudio));
    ASSERT_NE(deviceAudio, nullptr);
    EXPECT_EQ(deviceAudio->minSideToneGain(), 2);
    EXPECT_EQ(deviceAudio->maxSideToneGain(), 12);
    controller.initializeAudioSettings(); // no services yet: nothing
    EXPECT_EQ(controller.controller(QvDeviceSettingsController::AudioSystemSettings), nullptr);
    controller.setAudioServices([this] {
        QvAudioSystemSettings::Services services;
        services.audioSystem = system;
        services.hidMonitor = std::make_unique<QvFakeInputMonitor>(hid);
        return services;
    });
    auto *audio = dynamic_cast<QvAudioSystemSettings *>(
        controller.controller(QvDeviceSettingsController::AudioSystemSettings));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->protocolVersion(), 0xC300);
    controller.initializeAudioSettings(); // kept
    EXPECT_EQ(controller.controller(QvDeviceSettingsController::AudioSystemSettings), audio);
    EXPECT_EQ(controller.routeOperation(QStringLiteral("BassValue:"), 0xC300), audio);
    EXPECT_EQ(controller.routeOperation(QStringLiteral("EQSelectedPresetName:"), 0x4000), deviceAudio);
    EXPECT_EQ(hid->openCount, 1);
}

} // namespace
} // namespace QvAudioSystemSettingsTests

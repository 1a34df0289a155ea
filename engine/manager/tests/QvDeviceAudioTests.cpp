// The headset's own audio commands: side tone, smart voice pick-up,
// equaliser presets and bass, and the pick-up answer's push.
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvDeviceAudio.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/engine-fakes/QvRecordingDeviceManager.h"
#include "testing/engine-fakes/QvRecordingJournal.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace QvDeviceAudioTests {
namespace {

constexpr quint16 kPid = 0x0A51;

struct AudioFixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    std::shared_ptr<QvRecordingJournal> journal = std::make_shared<QvRecordingJournal>();
    QvRecordingDeviceManager manager {QVariantMap(), true, journal};
    QvRecordingDevice device;
    QvFakeProfileMacroFacade facade;
    QvDeviceAudio audio {kPid, log};

    AudioFixture()
    {
        device._productID = kPid;
        device._attached = true;
        device._parent = &manager;
        audio.setProfileController(&facade);
        audio.setMinSideToneGain(0);
        audio.setMaxSideToneGain(10);
    }

    void run(const char *operation, const QVariant &value, quint16 platform, bool read = false)
    {
        const QVariantMap directions {{QStringLiteral("Platform Used"), platform}};
        ASSERT_TRUE(audio.performOperation(QLatin1String(operation),
                                           QvSettingArguments::standard(value, &device, directions, 1, read)))
            << operation;
    }
};

TEST(QvDeviceAudioTests, SettingKeysBecomeHeadsetCommands)
{
    struct Row
    {
        const char *name;
        const char *operation;
        QVariant value;
        quint16 platform;
        QVariantMap activeProfile;
        qint64 minimum;
        QStringList expected;
    };
    const QVariantMap sideToneOn {{QStringLiteral("MicSideToneGainEnabled"), true}};
    const QVariantMap sideToneOff {{QStringLiteral("MicSideToneGainEnabled"), false}};
    const QVariantMap pickUpOn {{QStringLiteral("MicSmartVoicePickUpEnabled"), true}};
    const QList<Row> rows {
        {"side tone 50 on 0xC100, range 0..10", "MicSideToneGain:", 50, 0xC100, {}, 0,
         {"c100 00 f105 0a CommandReplyDeviceMic 05"}},
        {"side tone 50 on 0xC300, switch on", "MicSideToneGain:", 50, 0xC300, sideToneOn, 0,
         {"c300 00 f105 0a CommandReplyDeviceMic 08"}},
        {"side tone on 0xC300, switch off: the minimum", "MicSideToneGain:", 50, 0xC300, sideToneOff, 3,
         {"c300 00 f105 0a CommandReplyDeviceMic 03"}},
        {"side tone on 0xC200 without a profile: the minimum", "MicSideToneGain:", 90, 0xC200, {}, 2,
         {"c200 00 f105 0a CommandReplyDeviceMic 02"}},
        {"side tone above 255 sends its low byte", "MicSideToneGain:", 3000, 0xC100, {}, 0,
         {"c100 00 f105 0a CommandReplyDeviceMic 2c"}},
        {"side tone on another platform", "MicSideToneGain:", 50, 0x2500, {}, 0, {}},
        {"pick-up sends the profile's switch, then asks", "MicSmartVoicePickUpEnabled:", false, 0xC300, pickUpOn, 0,
         {"c300 00 3103 0a CommandReplyDeviceMic 01", "c300 00 3203 0a CommandReplyDeviceMic 00"}},
        {"pick-up on 0xC400 without profile: off", "MicSmartVoicePickUpEnabled:", true, 0xC400, {}, 0,
         {"c400 00 3103 0a CommandReplyDeviceMic 00", "c400 00 3203 0a CommandReplyDeviceMic 00"}},
        {"pick-up on 0xC100: nothing", "MicSmartVoicePickUpEnabled:", true, 0xC100, pickUpOn, 0, {}},
        {"preset 3 on 0x4000", "EQPreset:", 3, 0x4000, {}, 0, {"4000 08 0802 0a CommandReplyDeviceMic 0103"}},
        {"preset on a headset platform: nothing", "EQPreset:", 3, 0xC300, {}, 0, {}},
        {"bass 0x105 on 0x4000: low byte", "BassLevel:", 0x105, 0x4000, {}, 0,
         {"4000 08 0807 0a CommandReplyDeviceMic 0105"}},
        {"side-tone switch sends nothing", "MicSideToneGainEnabled:", true, 0xC300, {}, 0, {}},
    };
    for (const Row &row : rows) {
        AudioFixture fixture;
        fixture.manager._activeProfileSettings = row.activeProfile.isEmpty() ? QVariant() : QVariant(row.activeProfile);
        fixture.audio.setMinSideToneGain(row.minimum);
        fixture.run(row.operation, row.value, row.platform);
        EXPECT_EQ(fixture.log->commands(), row.expected) << row.name;
    }
}

TEST(QvDeviceAudioTests, ReadRequestsSendNothingButTheSideToneSwitchIsKept)
{
    AudioFixture fixture;
    for (const char *operation : {"MicSideToneGain:", "MicSmartVoicePickUpEnabled:", "EQPreset:", "BassLevel:"})
        fixture.run(operation, 1, 0xC300, true);
    fixture.run("EQPreset:", 1, 0x4000, true);
    EXPECT_TRUE(fixture.log->commands().isEmpty());
    fixture.run("MicSideToneGainEnabled:", true, 0xC300, true);
    EXPECT_TRUE(fixture.audio.micSideToneEnabled());
    ASSERT_TRUE(fixture.audio.performOperation(QStringLiteral("setMicSideToneEnabled:"), false));
    EXPECT_FALSE(fixture.audio.micSideToneEnabled());
}

TEST(QvDeviceAudioTests, PresetNamesNeedTheirProfileEntries)
{
    const QVariantMap defaultProfile {
        {QStringLiteral("EQList"), QVariantList {QVariantMap {{QStringLiteral("Name"), QStringLiteral("movie")}},
                                                 QVariantMap {{QStringLiteral("Name"), QStringLiteral("Game")}}}}};
    const QVariantMap onlyMovie {
        {QStringLiteral("EQList"), QVariantList {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Movie")}}}}};
    const QVariantMap customActive {{QStringLiteral("ProfileID"), QStringLiteral("p")},
                                    {QStringLiteral("EQValueList"),
                                     QVariantMap {{QStringLiteral("cUsToM"), QVariantMap {}}}}};
    struct Row
    {
        const char *name;
        QString preset;
        quint16 platform;
        QVariantMap defaultProfile;
        QVariantMap activeProfile;
        QStringList expected;
    };
    const QList<Row> rows {
        {"lower-case movie listed so", QStringLiteral("movie"), 0x4000, defaultProfile, {},
         {"4000 08 0802 0a CommandReplyDeviceMic 0103"}},
        {"lower-case movie, list has Movie", QStringLiteral("movie"), 0x4000, onlyMovie, {}, {}},
        {"Game", QStringLiteral("Game"), 0x4000, defaultProfile, {}, {"4000 08 0802 0a CommandReplyDeviceMic 0101"}},
        {"custom in any case", QStringLiteral("CUSTOM"), 0x4000, defaultProfile, customActive,
         {"4000 08 0802 0a CommandReplyDeviceMic 0100"}},
        {"custom without active profile", QStringLiteral("Custom"), 0x4000, defaultProfile, {}, {}},
        {"custom without its entry", QStringLiteral("Custom"), 0x4000, defaultProfile,
         {{QStringLiteral("ProfileID"), QStringLiteral("p")}}, {}},
        {"no default profile", QStringLiteral("Game"), 0x4000, {}, {}, {}},
        {"another platform", QStringLiteral("Game"), 0xC300, defaultProfile, {}, {}},
    };
    for (const Row &row : rows) {
        AudioFixture fixture;
        fixture.facade.setDefaultProfile(row.defaultProfile);
        fixture.facade.setActiveProfile(row.activeProfile);
        fixture.run("EQSelectedPresetName:", row.preset, row.platform);
        EXPECT_EQ(fixture.log->commands(), row.expected) << row.name;
    }
    EXPECT_EQ(QvDeviceAudio::presetNumber(QStringLiteral("TREBLE")), 4);
    EXPECT_EQ(QvDeviceAudio::presetNumber(QStringLiteral("Rock")), 0);
}

TEST(QvDeviceAudioTests, OnlyPickUpAnswersOf0xC300ArePushed)
{
    AudioFixture fixture;
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    if (!center.isConnected())
        GTEST_SKIP() << "no session bus";
    QList<QVariantMap> pushes;
    const QString name = QStringLiteral("commandReplyNotification%1").arg(kPid);
    const auto observer = center.addObserver(
        name, [&pushes](const qv::Notification &notification) { pushes.append(notification.userInfo); });
    struct Row
    {
        quint16 platform;
        quint16 command;
        int status;
        quint8 value;
    };
    // Only the last answer qualifies.
    const Row rows[] = {{0xC400, 0x3203, 0, 1}, {0xC300, 0x3203, 5, 1}, {0xC300, 0x3103, 0, 1}, {0xC300, 0x3203, 0, 1}};
    for (const Row &row : rows) {
        CommandRecord record;
        record.setPlatform(row.platform);
        record.setCommand(row.command);
        record.setParameters(QByteArray(1, char(row.value)));
        CommandReplyNotification reply;
        reply.name = QLatin1String(QvDeviceAudio::kReplyName);
        reply.status = row.status;
        reply.reply = record;
        reply.pid = kPid;
        reply.post();
    }
    QElapsedTimer timer;
    timer.start();
    while (pushes.isEmpty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    center.removeObserver(observer);
    ASSERT_EQ(pushes.size(), 1);
    EXPECT_EQ(pushes.at(0).value(QStringLiteral("ProductID")).toInt(), kPid);
    EXPECT_EQ(pushes.at(0).value(QStringLiteral("MessageID")).toInt(), 1);
    EXPECT_EQ(pushes.at(0).value(QStringLiteral("MicSmartVoicePickUpEnabled")).toBool(), true);
}

} // namespace
} // namespace QvDeviceAudioTests

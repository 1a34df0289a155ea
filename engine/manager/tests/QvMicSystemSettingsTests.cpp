// The microphone's stream format: written to the input streams of the
// device named as the microphone, and every later change reported.
#include "Common/QvCoreUtility.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvMicSystemSettings.h"
#include "platform/audio/FakeAudioSystem.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

namespace QvMicSystemSettingsTests {
namespace {

using qv::audio::FakeAudioSystem;
using qv::audio::ObjectId;
using qv::audio::Scope;

constexpr quint16 kPid = 0x0A70;
const QString kInputName = QStringLiteral("Quorvik Vardel USB Microphone");

struct MicFixture
{
    std::shared_ptr<FakeAudioSystem> system = std::make_shared<FakeAudioSystem>();
    QvFakeProfileMacroFacade facade;
    QList<QPair<qint32, QVariantMap>> pushes;
    std::unique_ptr<QvMicSystemSettings> mic;

    MicFixture()
    {
        mic = QvMicSystemSettings::initWithPid(kPid, kInputName, system,
                                               [this](const QString &, const QByteArray &data, qint32 id) {
                                                   pushes.append({id, QvCoreUtility::convertDataToDictionary(data).toMap()});
                                               });
        mic->setProfileController(&facade);
        facade.setActiveProfile({{QStringLiteral("ProfileID"), QStringLiteral("M1")}});
    }
};

TEST(QvMicSystemSettingsTests, FormatsAreWrittenToTheInputStreamsOnly)
{
    struct Row
    {
        double rate;
        quint32 bits;
        const char *format;
    };
    const Row rows[] = {
        {48000.0, 24, "48000.0 Hz 6 bytes/frame 6 bytes/packet 2 ch 24 bits"},
        {44100.0, 16, "44100.0 Hz 4 bytes/frame 4 bytes/packet 2 ch 16 bits"},
    };
    for (const Row &row : rows) {
        MicFixture fixture;
        const ObjectId device = fixture.system->addDevice(kInputName);
        const ObjectId first = fixture.system->addStream(device, Scope::Input);
        const ObjectId output = fixture.system->addStream(device, Scope::Output);
        const ObjectId second = fixture.system->addStream(device, Scope::Input);
        fixture.mic->setInputSamplingRate(row.rate, row.bits);
        EXPECT_EQ(fixture.system->writes(),
                  (QStringList {QStringLiteral("format %1 %2").arg(first).arg(QLatin1String(row.format)),
                                QStringLiteral("format %1 %2").arg(second).arg(QLatin1String(row.format))}));
        const qv::audio::StreamFormat written = *fixture.system->physicalFormat(first);
        EXPECT_EQ(written.formatID, qv::audio::kAudioFormatLinearPCM);
        EXPECT_EQ(written.formatFlags, 12u);
        EXPECT_EQ(written.framesPerPacket, 1u);
        EXPECT_EQ(written.reserved, 0u);
        EXPECT_EQ(*fixture.system->physicalFormat(output), qv::audio::StreamFormat {});
        EXPECT_EQ(fixture.mic->inputStreams(), (QList<ObjectId> {first, second}));
    }
}

TEST(QvMicSystemSettingsTests, TheLaterDeviceOfTheNameIsUsedAndNamesAreExact)
{
    MicFixture fixture;
    fixture.system->addDevice(kInputName + QStringLiteral(" 2"));
    fixture.system->addDevice(kInputName);
    const ObjectId later = fixture.system->addDevice(kInputName);
    fixture.mic->getDeviceIds();
    EXPECT_EQ(fixture.mic->inputDeviceId(), later);

    // A failed name read ends the scan with what was found before it.
    fixture.system->setNameFails(later);
    fixture.mic->getDeviceIds();
    EXPECT_NE(fixture.mic->inputDeviceId(), later);
    fixture.system->setDeviceListFails(true);
    fixture.mic->getDeviceIds();
    EXPECT_EQ(fixture.mic->inputDeviceId(), qv::audio::kNoObject);
    EXPECT_EQ(QvMicSystemSettings::initWithPid(kPid, QString(), fixture.system, {}), nullptr);
}

TEST(QvMicSystemSettingsTests, FormatChangesMadeElsewhereAreReported)
{
    MicFixture fixture;
    const ObjectId device = fixture.system->addDevice(kInputName);
    const ObjectId stream = fixture.system->addStream(device, Scope::Input);
    const ObjectId output = fixture.system->addStream(device, Scope::Output);
    const qv::audio::StreamFormat format96 = QvMicSystemSettings::streamFormat(96000.0, 24);

    fixture.system->changeFormat(stream, format96); // before the first change: not watched
    EXPECT_TRUE(fixture.pushes.isEmpty());

    fixture.mic->setInputSamplingRate(48000.0, 16);
    fixture.mic->setInputSamplingRate(48000.0, 24); // listeners replaced, not doubled
    EXPECT_EQ(fixture.system->listenerCount(), 1);
    fixture.system->changeFormat(output, format96);
    EXPECT_TRUE(fixture.pushes.isEmpty());
    fixture.system->changeFormat(stream, format96);
    ASSERT_EQ(fixture.pushes.size(), 1);
    EXPECT_EQ(fixture.pushes.at(0).first, 58);
    const QVariantMap payload = fixture.pushes.at(0).second;
    EXPECT_EQ(payload.value(QStringLiteral("ProductID")).toInt(), kPid);
    const QVariantMap changes = payload.value(QStringLiteral("ReturnDictionary")).toMap();
    EXPECT_EQ(changes.value(QStringLiteral("ProfileID")), QVariant(QStringLiteral("M1")));
    EXPECT_DOUBLE_EQ(changes.value(QStringLiteral("SamplingRate")).toDouble(), 96.0);
    EXPECT_EQ(changes.value(QStringLiteral("BitRate")).toInt(), 24);
    EXPECT_EQ(fixture.facade.updates().size(), 1);

    // Without an active profile nothing is reported; without the device nothing is written.
    fixture.facade.setActiveProfile({});
    fixture.system->changeFormat(stream, format96);
    EXPECT_EQ(fixture.pushes.size(), 1);
    fixture.mic.reset();
    EXPECT_EQ(fixture.system->listenerCount(), 0);

    MicFixture missing;
    missing.mic->setInputSamplingRate(48000.0, 24);
    EXPECT_TRUE(missing.system->writes().isEmpty());
    EXPECT_EQ(missing.system->listenerCount(), 0);
}

TEST(QvMicSystemSettingsTests, TheSettingsControllerAppliesProfileFormats)
{
    auto system = std::make_shared<FakeAudioSystem>();
    const ObjectId device = system->addDevice(kInputName);
    const ObjectId stream = system->addStream(device, Scope::Input);
    const QVariantMap defaults {
        {QStringLiteral("DeviceSettings"),
         QVariantMap {{QStringLiteral("DeviceType"), QStringLiteral("Microphone")},
                      {QStringLiteral("Mic Input Name"), kInputName}}},
        {QStringLiteral("Profiles"),
         QVariantList {QVariantMap {{QStringLiteral("SamplingRate"), 44.1}, {QStringLiteral("BitRate"), 16}}}}};
    QvFakeProfileMacroFacade facade;
    QvDeviceSettingsController controller(kPid, &facade, defaults, std::make_shared<QvHexCommandLog>());
    EXPECT_EQ(controller.deviceMicSettings(), nullptr);
    controller.setAudioServices([system] {
        QvAudioSystemSettings::Services services;
        services.audioSystem = system;
        return services;
    });
    ASSERT_NE(controller.deviceMicSettings(), nullptr);
    QvRecordingDevice recording;
    recording._productID = kPid;
    recording._attached = true;
    struct Row
    {
        QVariantMap settings;
        QStringList expected;
    };
    const QString format48 = QStringLiteral("format %1 48000.0 Hz 6 bytes/frame 6 bytes/packet 2 ch 24 bits").arg(stream);
    const QList<Row> rows {
        {{{QStringLiteral("SamplingRate"), 48.0}, {QStringLiteral("BitRate"), 24}}, {format48, format48}},
        {{{QStringLiteral("BitRate"), 24}}, {}}, // no rate: nothing written
    };
    qsizetype before = 0;
    for (const Row &row : rows) {
        EXPECT_EQ(controller.setDeviceSettings(row.settings, 1, &recording), 0);
        EXPECT_EQ(system->writes().mid(before), row.expected);
        before = system->writes().size();
    }
}

} // namespace
} // namespace QvMicSystemSettingsTests

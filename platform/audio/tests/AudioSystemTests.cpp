#include "platform/audio/FakeAudioSystem.h"
#include "platform/audio/PulseAudioSystem.h"

#include <gtest/gtest.h>

using namespace qv::audio;

namespace {

struct Defaults
{
    FakeAudioSystem system;
    ObjectId input = 0;
    ObjectId output = 0;

    Defaults(float inputVolume, bool inputMuted, bool outputMuted)
    {
        input = system.addDevice(QStringLiteral("Microphone"), {std::nullopt, std::nullopt}, {inputVolume, inputMuted});
        output = system.addDevice(QStringLiteral("Speakers"), {1.0f, outputMuted}, {std::nullopt, std::nullopt});
        system.setDefaultDevice(Scope::Input, input);
        system.setDefaultDevice(Scope::Output, output);
    }
};

} // namespace

TEST(AudioSystemKeys, MicrophoneVolumeStepsAndClamps)
{
    const struct
    {
        float start;
        bool up;
        float expected;
    } cases[] = {
        {0.98f, true, 1.0f},
        {0.5f, true, float(0.5 + kMicVolumeStep)},
        {0.5f, false, float(0.5 - kMicVolumeStep)},
        {0.02f, false, 0.0f},
    };
    for (const auto &c : cases) {
        Defaults defaults(c.start, false, false);
        EXPECT_TRUE(stepDefaultInputVolume(defaults.system, c.up));
        EXPECT_FLOAT_EQ(*defaults.system.volume(defaults.input, Scope::Input), c.expected) << c.start << ' ' << c.up;
    }
}

TEST(AudioSystemKeys, MuteKeys)
{
    const struct
    {
        bool inputMuted;
        bool outputMuted;
        bool all;
        bool expectedInput;
        bool expectedOutput;
    } cases[] = {
        {false, false, false, true, false}, {true, false, false, false, false},
        {true, false, true, true, true},    {true, true, true, false, false},
        {false, false, true, true, true},
    };
    for (const auto &c : cases) {
        Defaults defaults(0.5f, c.inputMuted, c.outputMuted);
        EXPECT_TRUE(c.all ? toggleDefaultInputAndOutputMute(defaults.system) : toggleDefaultInputMute(defaults.system));
        EXPECT_EQ(*defaults.system.mute(defaults.input, Scope::Input), c.expectedInput);
        EXPECT_EQ(*defaults.system.mute(defaults.output, Scope::Output), c.expectedOutput);
    }
}

TEST(AudioSystemKeys, MissingPropertiesChangeNothing)
{
    FakeAudioSystem system;
    EXPECT_FALSE(stepDefaultInputVolume(system, true));
    const ObjectId bare = system.addDevice(QStringLiteral("Bare"), {std::nullopt, std::nullopt},
                                           {std::nullopt, std::nullopt});
    system.setDefaultDevice(Scope::Input, bare);
    system.setDefaultDevice(Scope::Output, bare);
    EXPECT_FALSE(stepDefaultInputVolume(system, true));
    EXPECT_FALSE(toggleDefaultInputMute(system));
    EXPECT_FALSE(toggleDefaultInputAndOutputMute(system));
    EXPECT_TRUE(system.writes().isEmpty());
}

TEST(FakeAudioSystem, ListenersHearOtherProgramsUntilRemoved)
{
    FakeAudioSystem system;
    const ObjectId device = system.addDevice(QStringLiteral("Headset"));
    int heard = 0;
    const auto id = system.addListener(device, Property::Volume, Scope::Input,
                                       [&](ObjectId object, Property property, Scope scope) {
                                           EXPECT_EQ(object, device);
                                           EXPECT_EQ(property, Property::Volume);
                                           EXPECT_EQ(scope, Scope::Input);
                                           ++heard;
                                       });
    system.changeVolume(device, Scope::Output, 0.2f); // another scope
    system.changeVolume(device, Scope::Input, 0.3f);
    EXPECT_TRUE(system.setVolume(device, Scope::Input, 0.4f)); // own writes are not announced
    system.removeListener(id);
    system.changeVolume(device, Scope::Input, 0.5f);
    EXPECT_EQ(heard, 1);
}

TEST(PulseAudioSystem, ConnectsOrFailsCleanly)
{
    QString error;
    std::unique_ptr<PulseAudioSystem> system = PulseAudioSystem::connect(&error);
    if (!system) {
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    // A server runs: reads answer, and formats stay the server's.
    const std::optional<QList<ObjectId>> ids = system->deviceIds();
    ASSERT_TRUE(ids.has_value());
    for (const ObjectId id : *ids) {
        EXPECT_TRUE(system->deviceName(id).has_value());
        EXPECT_FALSE(system->setPhysicalFormat(id, StreamFormat {}));
    }
}

// The manager's microphone and mute keys act on the system's default devices.
#include "engine/manager/QvProductDeviceManager.h"
#include "platform/audio/FakeAudioSystem.h"

#include <gtest/gtest.h>

namespace QvManagerAudioKeysTests {
namespace {

using qv::audio::FakeAudioSystem;
using qv::audio::Scope;

TEST(QvManagerAudioKeysTests, KeysUseTheDefaultDevices)
{
    auto system = std::make_shared<FakeAudioSystem>();
    const auto input = system->addDevice(QStringLiteral("Mic"), {std::nullopt, std::nullopt}, {0.98f, true});
    const auto output = system->addDevice(QStringLiteral("Speakers"), {1.0f, false}, {std::nullopt, std::nullopt});
    system->setDefaultDevice(Scope::Input, input);
    system->setDefaultDevice(Scope::Output, output);
    QvDeviceManagerServices services;
    services.audioSystem = [system] { return system; };
    QvProductDeviceManager manager(services, nullptr, true);

    manager.micVolumeUp(true);
    EXPECT_FLOAT_EQ(*system->volume(input, Scope::Input), 1.0f);
    manager.muteAll(); // input muted, output not: both muted
    EXPECT_TRUE(*system->mute(input, Scope::Input));
    EXPECT_TRUE(*system->mute(output, Scope::Output));
    manager.muteAll(); // both muted: both unmuted
    EXPECT_FALSE(*system->mute(input, Scope::Input));
    EXPECT_FALSE(*system->mute(output, Scope::Output));
    manager.muteMic();
    EXPECT_TRUE(*system->mute(input, Scope::Input));

    // Without an audio system the keys do nothing.
    QvProductDeviceManager silent(QvDeviceManagerServices {}, nullptr, true);
    silent.micVolumeUp(false);
    silent.muteAll();
}

} // namespace
} // namespace QvManagerAudioKeysTests

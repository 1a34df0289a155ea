#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace qv::audio {

bool stepDefaultInputVolume(AudioSystem &system, bool up)
{
    const std::optional<ObjectId> device = system.defaultDevice(Scope::Input);
    if (!device || !system.hasProperty(*device, Property::Volume, Scope::Input))
        return false;
    const std::optional<float> current = system.volume(*device, Scope::Input);
    if (!current)
        return false;
    const double next = std::clamp(double(*current) + (up ? kMicVolumeStep : -kMicVolumeStep), 0.0, 1.0);
    return system.setVolume(*device, Scope::Input, float(next));
}

bool toggleDefaultInputMute(AudioSystem &system)
{
    const std::optional<ObjectId> device = system.defaultDevice(Scope::Input);
    if (!device || !system.hasProperty(*device, Property::Mute, Scope::Input))
        return false;
    const std::optional<bool> muted = system.mute(*device, Scope::Input);
    return muted && system.setMute(*device, Scope::Input, !*muted);
}

bool toggleDefaultInputAndOutputMute(AudioSystem &system)
{
    const std::optional<ObjectId> input = system.defaultDevice(Scope::Input);
    const std::optional<ObjectId> output = system.defaultDevice(Scope::Output);
    if (!input || !output || !system.hasProperty(*input, Property::Mute, Scope::Input)
        || !system.hasProperty(*output, Property::Mute, Scope::Output))
        return false;
    const std::optional<bool> inputMuted = system.mute(*input, Scope::Input);
    const std::optional<bool> outputMuted = system.mute(*output, Scope::Output);
    if (!inputMuted || !outputMuted)
        return false;
    const bool mute = !(*inputMuted && *outputMuted);
    const bool inputDone = system.setMute(*input, Scope::Input, mute);
    const bool outputDone = system.setMute(*output, Scope::Output, mute);
    return inputDone && outputDone;
}

} // namespace qv::audio

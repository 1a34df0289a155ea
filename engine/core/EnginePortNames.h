#pragma once
// The two named ports between engine and configurator.

namespace EnginePortNames {

// The engine's server port: requests from the configurator and the engine itself.
inline constexpr char kEngine[] = "QuorvikDeviceEngineMsgPort";
// The configurator's port: the engine's answers and pushes.
inline constexpr char kConfiguratorReply[] = "PelluxConfiguratorReplyPort";

} // namespace EnginePortNames

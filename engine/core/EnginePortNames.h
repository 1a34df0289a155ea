#pragma once
// The two named ports between engine and configurator, and the session-bus
// name the engine holds while it runs (its peers take its device notices
// from that name's owner alone).

namespace EnginePortNames {

inline constexpr char kEngineBusName[] = "com.quorvikhub.qvdeviceengine";

// The engine's server port: requests from the configurator and the engine itself.
inline constexpr char kEngine[] = "QuorvikDeviceEngineMsgPort";
// The configurator's port: the engine's answers and pushes.
inline constexpr char kConfiguratorReply[] = "PelluxConfiguratorReplyPort";

} // namespace EnginePortNames

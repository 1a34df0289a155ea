#pragma once
// The version of the configurator's plug-in interface. A plug-in built
// against an older version keeps working: its operation delegate is asked
// for callbacks by name, so callbacks added later are simply not called on
// it. The version changes only when something a plug-in calls changes.

namespace QvConfiguratorSdk {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
// The interface id under which a configurator hands its plug-in interface.
inline constexpr char kPluginInterfaceIid[] = "com.quorvikhub.QvPluginInterfaceProtocol/1.0";

} // namespace QvConfiguratorSdk

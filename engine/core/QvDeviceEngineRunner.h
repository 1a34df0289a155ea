#pragma once
// The engine program: creates the command server, launches it once the
// event loop runs, and on SIGTERM or SIGINT runs the termination sweep,
// leaves the event loop and tears the server down. Main thread, inside a
// Qt application object.

#include "engine/core/QvCoreEngineServices.h"

class QvDeviceEngineRunner
{
public:
    // The exit status: 0 after a termination signal, 1 when the engine's
    // port cannot be served.
    [[nodiscard]] static int run(QvCoreEngineServices services);
};

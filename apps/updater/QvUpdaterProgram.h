#pragma once
// The QvUpdater program: its options, its session-bus name and the
// application delegate's launch. Main thread.

namespace qv::updater {

class QvUpdaterProgram
{
public:
    // Exit status: 0 after a normal end, 2 without a session bus, 3 when
    // another updater holds the bus name.
    static int run(int argc, char **argv);
};

} // namespace qv::updater

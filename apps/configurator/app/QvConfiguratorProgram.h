#pragma once
// The QuorvikVelmora program: its options, the single instance, the main
// nib, the controller and the application delegate. main() calls run().
// Main thread.

class QvConfiguratorProgram
{
public:
    static int run(int argc, char **argv);
};

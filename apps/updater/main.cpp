// QvUpdater [--help] [--screenshot DIR]
#include "apps/updater/QvUpdaterProgram.h"

int main(int argc, char **argv)
{
    return qv::updater::QvUpdaterProgram::run(argc, argv);
}

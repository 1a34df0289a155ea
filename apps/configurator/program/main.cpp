#include "apps/configurator/app/QvConfiguratorProgram.h"

int main(int argc, char **argv)
{
    return QvConfiguratorProgram::run(argc, argv);
}

#include "apps/configurator/app/QvSubNSApplication.h"

QvSubNSApplication::QvSubNSApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installEventFilter(&mEditShortcuts);
}

#pragma once
// The configurator's application object: a QApplication with the edit
// shortcuts of QvEditShortcuts installed for every widget. Main thread.

#include "apps/configurator/app/QvEditShortcuts.h"

#include <QApplication>

class QvSubNSApplication : public QApplication
{
    Q_OBJECT

public:
    QvSubNSApplication(int &argc, char **argv);

private:
    QvEditShortcuts mEditShortcuts;
};

// The uninstaller's root helper, started through pkexec:
//   QvUninstallHelper authorize | remove <key>...
#include "tools/uninstaller/QvUninstallHelperTool.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    // Nothing of the caller's environment chooses what is removed: every
    // path comes from the built-in install prefix.
    ::clearenv();
    ::setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    return qv::QvUninstallHelperTool::run(arguments, out);
}

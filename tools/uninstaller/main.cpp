// QvVelmoraUninstaller [--dry-run]
#include "tools/uninstaller/QvUninstallerWindow.h"
#include "tools/uninstaller/QvVelmoraUninstaller.h"
#include "tools/uninstaller/QvVelmoraUninstallerAppDelegate.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>

namespace {
constexpr auto kDryRun = "--dry-run";
}

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kDryRun) == 0) {
            QCoreApplication app(argc, argv);
            QTextStream out(stdout);
            for (const QString &line : qv::QvVelmoraUninstaller::dryRun())
                out << line << '\n';
            return 0;
        }
    }
    QApplication app(argc, argv);
    qv::QvVelmoraUninstallerAppDelegate delegate;
    delegate.window()->show();
    return app.exec();
}

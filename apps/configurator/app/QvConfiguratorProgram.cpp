#include "apps/configurator/app/QvConfiguratorProgram.h"

#include "Common/QvDriverProbe.h"
#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "apps/configurator/app/QvSingleInstance.h"
#include "apps/configurator/app/QvSubNSApplication.h"
#include "apps/configurator/app/QvUpdaterDirectPoster.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "engine/core/EnginePortNames.h"
#include "apps/configurator/app/Quorvik_PelluxAppDelegate.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"

#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Usage: QuorvikVelmora [--screenshot FILE] [URL]\n"
    "The configurator of the suite's devices; it runs while the updater confirms a signed-in user.\n"
    "  URL                QuorvikVelmora://OpenVelmora=<product id> opens that device's page;\n"
    "                     QuorvikVelmora://SendFeedback the feedback notice. A second start hands\n"
    "                     its URL to the running configurator and ends.\n"
    "  --screenshot FILE  writes the main window as PNG to FILE once it is shown, and ends\n"
    "  --help             this text\n";

// Lets the window paint before it is grabbed.
constexpr int kScreenshotDelayMs = 300;

struct Options
{
    QString url;
    QString screenshot;
    bool help = false;
    bool bad = false;
};

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            options.help = true;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            options.screenshot = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] == '-' || !options.url.isEmpty())
            options.bad = true;
        else
            options.url = QString::fromLocal8Bit(argv[i]);
    }
    return options;
}

} // namespace

int QvConfiguratorProgram::run(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    if (options.help || options.bad) {
        std::fputs(kUsage, options.bad ? stderr : stdout);
        return options.bad ? 2 : 0;
    }

    QvSubNSApplication app(argc, argv);
    QvSingleInstance instance;
    if (!instance.claim()) {
        if (options.url.isEmpty())
            return 0;
        if (QvSingleInstance::handOver(options.url))
            return 0;
        std::fprintf(stderr, "QuorvikVelmora: the running configurator did not take the address\n");
        return 1;
    }

    auto updater = std::make_shared<QvUpdaterIdentity>();
    MainViewController::Services services;
    services.updater = updater;
    services.engine = std::make_shared<QvUpdaterIdentity>(QDBusConnection::sessionBus(),
                                                          QLatin1String(EnginePortNames::kEngineBusName));
    services.poster = std::make_shared<QvUpdaterDirectPoster>(updater);
    services.driverProbe = QvDriverProbe::system();
    services.terminate = [] { QCoreApplication::exit(0); };

    QvMainWindowNib nib;
    MainViewController controller(nib, std::move(services));
    Quorvik_PelluxAppDelegate delegate;
    delegate.setWindow(nib.window);
    delegate.setMMainViewController(&controller);
    delegate.setMMainView(nib.mainView);
    instance.setUrlHandler([&delegate](const QString &url) { delegate.handleAppleEvent(url); });

    int status = 0;
    if (!options.screenshot.isEmpty()) {
        controller.setMainWindowShownHandler([&nib, &status, file = options.screenshot] {
            QTimer::singleShot(kScreenshotDelayMs, [&nib, &status, file] {
                const bool saved = nib.window && nib.window->grab().save(file, "PNG");
                if (!saved)
                    std::fprintf(stderr, "QuorvikVelmora: cannot write %s\n", qPrintable(file));
                status = saved ? 0 : 1;
                QCoreApplication::exit(status);
            });
        });
    }

    delegate.applicationDidFinishLaunching();
    controller.awakeFromNib();
    if (!options.url.isEmpty())
        QTimer::singleShot(0, [&delegate, url = options.url] { delegate.handleAppleEvent(url); });
    const int result = app.exec();
    delegate.applicationWillTerminate();
    return status != 0 ? status : result;
}

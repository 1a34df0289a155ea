// QuorvikHid: the driver host. Loads the driver's property list, starts the
// driver classes on the maker's HID devices and runs until SIGINT/SIGTERM.
// Exit status 2: bad arguments or configuration (not worth a restart).

#include "Drivers/QuorvikHid/QuorvikHidModule.h"
#include "Drivers/QuorvikHid/host/QvHidBundle.h"
#include "Drivers/QuorvikHid/host/QvHidHost.h"
#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/IOKernelThread.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
void logLine(const std::string &line)
{
    std::fprintf(stderr, "QuorvikHid: %s\n", line.c_str());
}

void usage()
{
    std::fprintf(stderr,
                 "usage: QuorvikHid [--config FILE] [--vendor-id HEX]\n"
                 "  --config FILE     the driver's property list (default: the installed one)\n"
                 "  --vendor-id HEX   the maker's USB vendor id, overriding the property list\n");
}
} // namespace

int main(int argc, char **argv)
{
    QString config = qv::QvHidBundle::defaultPath();
    long vendorOverride = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--config" && i + 1 < argc) {
            config = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--vendor-id" && i + 1 < argc) {
            char *end = nullptr;
            vendorOverride = std::strtol(argv[++i], &end, 16);
            if (!end || *end || vendorOverride <= 0 || vendorOverride > 0xFFFF) {
                logLine("bad vendor id");
                return 2;
            }
        } else {
            usage();
            return arg == "--help" ? 0 : 2;
        }
    }

    QString error;
    auto bundle = qv::QvHidBundle::load(config, &error);
    if (!bundle) {
        logLine("cannot load the driver's property list: " + error.toStdString());
        return 2;
    }
    if (vendorOverride > 0)
        qv::QvHidBundle::applyVendorId(*bundle, static_cast<std::uint32_t>(vendorOverride));
    if (bundle->vendorId == 0) {
        logLine("no vendor id is set: give --vendor-id or set VendorID in " + config.toStdString());
        return 2;
    }
    qv::QuorvikHidModule::Load(qv::kernel::IOCatalogue::shared(), bundle->personalities, bundle->table);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signalFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (signalFd < 0) {
        logLine(std::string("signalfd: ") + std::strerror(errno));
        return 1;
    }

    int status = 0;
    {
        qv::QvHidHost host(bundle->vendorId, logLine);
        std::string why;
        if (!host.start(&why)) {
            logLine(why);
            return 1;
        }
        // The engine's user-client connections to the published nubs.
        const std::uint32_t vendorId = bundle->vendorId;
        qv::QvUserClientServer userClients([vendorId](std::uint16_t productId) {
            return qv::QvUserClientServer::FindPublishedNub(vendorId, productId);
        });
        const std::string socketPath = qv::QvUserClientServer::DefaultPath();
        std::string listenError;
        if (!userClients.Listen(socketPath, &listenError)) {
            logLine("cannot listen at " + socketPath + ": " + listenError);
            host.removeAll();
            return 1;
        }
        for (;;) {
            pollfd fds[2] = {{signalFd, POLLIN, 0}, {host.monitorFd(), POLLIN, 0}};
            const nfds_t count = host.monitorFd() >= 0 ? 2 : 1;
            if (::poll(fds, count, -1) < 0) {
                if (errno == EINTR)
                    continue;
                logLine(std::string("poll: ") + std::strerror(errno));
                status = 1;
                break;
            }
            if (fds[0].revents)
                break;
            if (count > 1 && (fds[1].revents & POLLIN))
                host.processMonitorEvent();
        }
        userClients.Stop();
        host.removeAll();
    }
    qv::kernel::IOKernelThread::waitForAll(std::chrono::seconds(5));
    qv::kernel::IOCatalogue::shared().reset();
    ::close(signalFd);
    return status;
}

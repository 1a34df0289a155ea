// Stands up a simulated device model as a kernel HID device until told to
// stop, for tests that run against the kernel's HID stack (needs /dev/uhid).
//   QvUhidBridge --model NAME --vendor HEX --product HEX [--bus usb|bluetooth]
//                [--name TEXT] [--set SETTING]... [--uhid PATH]
// Prints "ready" once the kernel started the device. Standard input takes
// "input HEX" (an input report; answers "sent" or "failed") and "quit"; end
// of input, SIGTERM, SIGINT and SIGHUP stop it too. The device is gone when
// the program has ended.
#include "testing/uhid-bridge/QvUhidBridge.h"
#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

int usage(const QString &why)
{
    std::fprintf(stderr, "QvUhidBridge: %s\n", qPrintable(why));
    std::fprintf(stderr, "usage: QvUhidBridge --model NAME --vendor HEX --product HEX [--bus usb|bluetooth] "
                         "[--name TEXT] [--set SETTING]... [--uhid PATH]\n  models: %s\n",
                 qPrintable(QvUhidDeviceModel::names()));
    return 2;
}

bool parseHex16(const QString &text, quint16 *value)
{
    bool ok = false;
    const uint parsed = text.toUInt(&ok, 16);
    if (!ok || parsed > 0xFFFF)
        return false;
    *value = quint16(parsed);
    return true;
}

// Runs until "quit", end of input or a stop signal.
void serve(QvUhidBridge &bridge, int stopFd)
{
    QByteArray pending;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!fds[0].revents)
            continue;
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0)
            return;
        pending.append(chunk, got);
        qsizetype end = -1;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == "quit")
                return;
            if (line.startsWith("input ")) {
                const QByteArray report = QByteArray::fromHex(line.mid(6));
                const bool sent = bridge.sendInputReport(
                    std::span<const quint8>(reinterpret_cast<const quint8 *>(report.constData()), std::size_t(report.size())));
                std::printf("%s\n", sent ? "sent" : "failed");
            } else if (!line.isEmpty()) {
                std::printf("unknown %s\n", line.constData());
            }
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QString modelName;
    QString uhidPath = QLatin1String(QvUhidBridge::kDefaultPath);
    QStringList settings;
    QvUhidDeviceIdentity identity;
    bool haveVendor = false, haveProduct = false;
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (i + 1 >= argc)
            return usage(QStringLiteral("%1 needs a value").arg(option));
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (option == QLatin1String("--model"))
            modelName = value;
        else if (option == QLatin1String("--vendor"))
            haveVendor = parseHex16(value, &identity.vendorID);
        else if (option == QLatin1String("--product"))
            haveProduct = parseHex16(value, &identity.productID);
        else if (option == QLatin1String("--bus") && value == QLatin1String("usb"))
            identity.bus = QvUhidDeviceIdentity::kBusUSB;
        else if (option == QLatin1String("--bus") && value == QLatin1String("bluetooth"))
            identity.bus = QvUhidDeviceIdentity::kBusBluetooth;
        else if (option == QLatin1String("--name"))
            identity.name = value;
        else if (option == QLatin1String("--set"))
            settings.append(value);
        else if (option == QLatin1String("--uhid"))
            uhidPath = value;
        else
            return usage(QStringLiteral("unknown option %1 %2").arg(option, value));
    }
    const QvUhidDeviceModel *model = QvUhidDeviceModel::find(modelName);
    if (!model)
        return usage(QStringLiteral("unknown model \"%1\"").arg(modelName));
    if (!haveVendor || !haveProduct)
        return usage(QStringLiteral("--vendor and --product take a 16-bit hexadecimal id"));

    std::shared_ptr<QvSimulatedHIDLink> device = model->make();
    for (const QString &setting : settings) {
        QString error;
        if (!model->configure(*device, setting, &error))
            return usage(error);
    }
    identity.reportDescriptor = model->reportDescriptor();
    if (identity.name.isEmpty())
        identity.name = QStringLiteral("Simulated %1 device").arg(modelName);
    identity.phys = QStringLiteral("qv-uhid-bridge");

    // Signals arrive through the descriptor, also while the bridge thread runs.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    const int stopFd = signalfd(-1, &stops, SFD_CLOEXEC);

    QString error;
    std::unique_ptr<QvUhidBridge> bridge = QvUhidBridge::create(identity, device, &error, uhidPath);
    if (!bridge) {
        std::fprintf(stderr, "QvUhidBridge: %s\n", qPrintable(error));
        return 1;
    }
    if (!bridge->waitUntilStarted(std::chrono::seconds(10))) {
        std::fprintf(stderr, "QvUhidBridge: no driver started the device\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    serve(*bridge, stopFd);
    bridge.reset();
    if (stopFd >= 0)
        ::close(stopFd);
    return 0;
}

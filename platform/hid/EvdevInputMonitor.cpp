#include "platform/hid/EvdevInputMonitor.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

namespace qv::hid {

struct EvdevInputMonitor::Node
{
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Node()
    {
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

std::optional<quint16> hexId(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const uint value = QString::fromLatin1(file.readAll().trimmed()).toUInt(&ok, 16);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

} // namespace

EvdevInputMonitor::EvdevInputMonitor(QString sysRoot, QString devRoot)
    : _sysRoot(std::move(sysRoot))
    , _devRoot(std::move(devRoot))
{
}

EvdevInputMonitor::~EvdevInputMonitor()
{
    close();
}

bool EvdevInputMonitor::open(quint16 vendorID, quint16 productID, ValueHandler handler)
{
    close();
    _handler = std::move(handler);
    const QDir classDir(_sysRoot + QStringLiteral("/class/input"));
    const QStringList events = classDir.entryList({QStringLiteral("event*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &event : events) {
        const QString id = classDir.filePath(event) + QStringLiteral("/device/id/");
        if (hexId(id + QStringLiteral("vendor")) != vendorID || hexId(id + QStringLiteral("product")) != productID)
            continue;
        const QByteArray path = QFile::encodeName(_devRoot + QStringLiteral("/input/") + event);
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        auto node = std::make_unique<Node>();
        node->fd = fd;
        node->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Node *raw = node.get();
        QObject::connect(node->notifier.get(), &QSocketNotifier::activated, [this, raw] { readNode(*raw); });
        _nodes.push_back(std::move(node));
    }
    return !_nodes.empty();
}

void EvdevInputMonitor::close()
{
    _nodes.clear();
    _handler = nullptr;
}

void EvdevInputMonitor::readNode(Node &node)
{
    input_event events[16];
    for (;;) {
        const ssize_t got = ::read(node.fd, events, sizeof events);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got <= 0) {
            // The device went away: stop watching it.
            node.notifier->setEnabled(false);
            return;
        }
        const std::size_t count = std::size_t(got) / sizeof(input_event);
        for (std::size_t i = 0; i < count; ++i) {
            const input_event &event = events[i];
            if (event.type != kEventKey || event.code < kFirstMouseButton || event.code > kLastMouseButton)
                continue;
            if (_handler)
                _handler(kUsagePageButton, quint32(event.code - kFirstMouseButton + 1), event.value);
        }
    }
}

} // namespace qv::hid

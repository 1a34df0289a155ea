#include "testing/engine-sim/QvDeviceSimConsole.h"

#include "testing/engine-sim/QvSimulatedHidModelAdapter.h"
#include "testing/uhid-bridge/QvUhidDeviceModels.h"

#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

std::optional<quint16> productId(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 0);
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return quint16(value);
}

} // namespace

QvDeviceSimConsole::QvDeviceSimConsole(std::shared_ptr<qv::hid::SimulatedHidBackend> backend, quint16 vendorID,
                                       int fd)
    : m_backend(std::move(backend))
    , m_vendorID(vendorID)
    , m_fd(fd)
{
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QvDeviceSimConsole::readInput);
}

QvDeviceSimConsole::~QvDeviceSimConsole() = default;

void QvDeviceSimConsole::readInput()
{
    char buffer[4096];
    const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
    if (count <= 0) {
        // The input ended: the devices stay as they are.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, qsizetype(count));
    qsizetype newline;
    while ((newline = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(newline)).trimmed();
        m_pending.remove(0, newline + 1);
        if (line.isEmpty())
            continue;
        const QString answer = execute(line);
        std::fprintf(stderr, "%s\n", qPrintable(answer));
        std::fflush(stderr);
    }
}

QString QvDeviceSimConsole::execute(const QString &line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    const QString command = words.value(0);
    const std::optional<quint16> pid = command == QLatin1String("attach") ? productId(words.value(2))
                                                                          : productId(words.value(1));
    if (command == QLatin1String("attach") && words.size() >= 3 && pid) {
        const QvUhidDeviceModel *model = QvUhidDeviceModel::find(words[1]);
        if (!model)
            return QStringLiteral("error: no model %1 (models: %2)").arg(words[1], QvUhidDeviceModel::names());
        if (m_attached.count(*pid))
            return QStringLiteral("error: %1 is attached already").arg(*pid);
        std::shared_ptr<QvSimulatedHIDLink> link = model->make();
        QString error;
        for (const QString &setting : words.mid(3))
            if (!model->configure(*link, setting, &error))
                return QStringLiteral("error: ") + error;
        qv::hid::HidDeviceInfo entry;
        entry.vendorID = m_vendorID;
        entry.productID = *pid;
        entry.interfaceNumber = 0;
        entry.transport = QLatin1String(qv::hid::kTransportUSB);
        entry.path = QStringLiteral("simulated:%1").arg(*pid);
        m_attached[*pid] = m_backend->attach(entry, std::make_shared<QvSimulatedHidModelAdapter>(std::move(link)));
        return QStringLiteral("attached %1").arg(*pid);
    }
    if (command == QLatin1String("remove") && words.size() == 2 && pid) {
        const auto found = m_attached.find(*pid);
        if (found == m_attached.end())
            return QStringLiteral("error: %1 is not attached").arg(*pid);
        m_backend->remove(found->second);
        m_attached.erase(found);
        return QStringLiteral("removed %1").arg(*pid);
    }
    return QStringLiteral("error: unknown command \"%1\"").arg(line);
}

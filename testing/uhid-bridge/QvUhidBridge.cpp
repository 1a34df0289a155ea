#include "testing/uhid-bridge/QvUhidBridge.h"

#include <linux/uhid.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The link's report types (input 0, output 1, feature 2) for uhid's.
int linkReportType(quint8 uhidType)
{
    switch (uhidType) {
    case UHID_FEATURE_REPORT:
        return 2;
    case UHID_OUTPUT_REPORT:
        return 1;
    default:
        return 0;
    }
}

void copyText(__u8 *target, std::size_t capacity, const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(qsizetype(capacity) - 1);
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
    target[bytes.size()] = 0;
}

// A set or output report from the kernel leads with its report number (0
// for unnumbered reports); the model takes the rest.
std::span<const quint8> withoutReportNumber(const __u8 *data, std::size_t size)
{
    return size == 0 ? std::span<const quint8>() : std::span<const quint8>(data + 1, size - 1);
}

} // namespace

struct QvUhidBridge::State
{
    int fd = -1;
    int wake = -1;
    std::shared_ptr<QvHIDLinkInterface> model;
    std::thread events;
    std::mutex writeLock;
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    bool started = false;
    bool open = false;
    bool gone = false;

    ~State()
    {
        if (wake >= 0)
            ::close(wake);
    }

    bool write(const uhid_event &event)
    {
        std::lock_guard guard(writeLock);
        if (fd < 0)
            return false;
        ssize_t written = -1;
        do {
            written = ::write(fd, &event, sizeof event);
        } while (written < 0 && errno == EINTR);
        return written == ssize_t(sizeof event);
    }

    void setFlag(bool State::*flag, bool value)
    {
        {
            std::lock_guard guard(lock);
            this->*flag = value;
        }
        changed.notify_all();
    }

    void answerGetReport(const uhid_get_report_req &request)
    {
        auto reply = std::make_unique<uhid_event>();
        std::memset(reply.get(), 0, sizeof *reply);
        reply->type = UHID_GET_REPORT_REPLY;
        reply->u.get_report_reply.id = request.id;
        // An unnumbered report gets its 0 in front.
        const std::size_t offset = request.rnum == 0 ? 1 : 0;
        std::array<quint8, UHID_DATA_MAX> answer {};
        qint64 length = qint64(answer.size() - offset);
        const int result = model->getHIDReportWithType(linkReportType(request.rtype), request.rnum,
                                                       std::span<quint8>(answer).first(std::size_t(length)), &length);
        if (result != 0 || length < 0) {
            reply->u.get_report_reply.err = EIO;
        } else {
            const std::size_t size = std::min<std::size_t>(std::size_t(length) + offset, UHID_DATA_MAX);
            std::memcpy(reply->u.get_report_reply.data + offset, answer.data(), size - offset);
            reply->u.get_report_reply.size = quint16(size);
        }
        (void)write(*reply);
    }

    void answerSetReport(const uhid_set_report_req &request)
    {
        auto reply = std::make_unique<uhid_event>();
        std::memset(reply.get(), 0, sizeof *reply);
        reply->type = UHID_SET_REPORT_REPLY;
        reply->u.set_report_reply.id = request.id;
        const std::size_t size = std::min<std::size_t>(request.size, UHID_DATA_MAX);
        const int result = model->sendHIDReport2WithType(linkReportType(request.rtype), request.rnum,
                                                         withoutReportNumber(request.data, size));
        reply->u.set_report_reply.err = result == 0 ? 0 : EIO;
        (void)write(*reply);
    }

    void handle(const uhid_event &event)
    {
        switch (event.type) {
        case UHID_START:
            setFlag(&State::started, true);
            break;
        case UHID_STOP:
            setFlag(&State::started, false);
            break;
        case UHID_OPEN:
            (void)model->openHIDInterface();
            setFlag(&State::open, true);
            break;
        case UHID_CLOSE:
            setFlag(&State::open, false);
            break;
        case UHID_OUTPUT: {
            const std::size_t size = std::min<std::size_t>(event.u.output.size, UHID_DATA_MAX);
            const quint32 reportID = size > 0 ? event.u.output.data[0] : 0;
            (void)model->sendHIDReportWithType(linkReportType(event.u.output.rtype), reportID,
                                               withoutReportNumber(event.u.output.data, size));
            break;
        }
        case UHID_GET_REPORT:
            answerGetReport(event.u.get_report);
            break;
        case UHID_SET_REPORT:
            answerSetReport(event.u.set_report);
            break;
        default:
            break;
        }
    }

    void run()
    {
        auto event = std::make_unique<uhid_event>();
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (fds[1].revents)
                break;
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                break;
            if (!(fds[0].revents & POLLIN))
                continue;
            std::memset(event.get(), 0, sizeof *event);
            const ssize_t got = ::read(fd, event.get(), sizeof *event);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got < ssize_t(sizeof event->type))
                break;
            handle(*event);
        }
        setFlag(&State::gone, true);
    }
};

QvUhidBridge::QvUhidBridge(std::shared_ptr<State> state) : d(std::move(state)) {}

std::unique_ptr<QvUhidBridge> QvUhidBridge::create(const QvUhidDeviceIdentity &identity,
                                                   std::shared_ptr<QvHIDLinkInterface> model, QString *error,
                                                   const QString &uhidPath)
{
    const auto fail = [error](const QString &why) -> std::unique_ptr<QvUhidBridge> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!model)
        return fail(QStringLiteral("no device model"));
    if (identity.reportDescriptor.isEmpty() || identity.reportDescriptor.size() > HID_MAX_DESCRIPTOR_SIZE)
        return fail(QStringLiteral("the report descriptor must have 1 to %1 bytes").arg(HID_MAX_DESCRIPTOR_SIZE));

    auto state = std::make_shared<State>();
    state->model = std::move(model);
    state->fd = ::open(uhidPath.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (state->fd < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(uhidPath, QString::fromLocal8Bit(std::strerror(errno))));
    state->wake = ::eventfd(0, EFD_CLOEXEC);
    if (state->wake < 0) {
        ::close(state->fd);
        return fail(QStringLiteral("no eventfd: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    (void)state->model->openHIDInterface();

    auto create = std::make_unique<uhid_event>();
    std::memset(create.get(), 0, sizeof *create);
    create->type = UHID_CREATE2;
    uhid_create2_req &request = create->u.create2;
    copyText(request.name, sizeof request.name, identity.name);
    copyText(request.phys, sizeof request.phys, identity.phys);
    copyText(request.uniq, sizeof request.uniq, identity.uniq);
    request.rd_size = quint16(identity.reportDescriptor.size());
    std::memcpy(request.rd_data, identity.reportDescriptor.constData(), std::size_t(identity.reportDescriptor.size()));
    request.bus = identity.bus;
    request.vendor = identity.vendorID;
    request.product = identity.productID;
    request.version = identity.version;
    if (!state->write(*create)) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(state->fd);
        return fail(QStringLiteral("the kernel refused the device: %1").arg(why));
    }
    state->events = std::thread([raw = state.get()] { raw->run(); });
    return std::unique_ptr<QvUhidBridge>(new QvUhidBridge(std::move(state)));
}

QvUhidBridge::~QvUhidBridge()
{
    destroy();
}

bool QvUhidBridge::waitUntilStarted(std::chrono::milliseconds timeLimit) const
{
    std::unique_lock guard(d->lock);
    return d->changed.wait_for(guard, timeLimit, [this] { return d->started || d->gone; }) && d->started;
}

bool QvUhidBridge::isOpen() const
{
    std::lock_guard guard(d->lock);
    return d->open;
}

bool QvUhidBridge::sendInputReport(std::span<const quint8> report)
{
    if (report.empty() || report.size() > UHID_DATA_MAX)
        return false;
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof *event);
    event->type = UHID_INPUT2;
    event->u.input2.size = quint16(report.size());
    std::memcpy(event->u.input2.data, report.data(), report.size());
    return d->write(*event);
}

void QvUhidBridge::destroy()
{
    if (d->events.joinable()) {
        const quint64 one = 1;
        (void)!::write(d->wake, &one, sizeof one);
        d->events.join();
    }
    std::lock_guard guard(d->writeLock);
    if (d->fd < 0)
        return;
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof *event);
    event->type = UHID_DESTROY;
    (void)!::write(d->fd, event.get(), sizeof *event);
    ::close(d->fd);
    d->fd = -1;
}

#include "Drivers/QuorvikHid/host/QvUhidDevice.h"
#include "Drivers/QuorvikHid/host/QvWaitForInput.h"

#include <linux/hidraw.h>
#include <linux/uhid.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qv {

namespace {
constexpr const char *kUhidPath = "/dev/uhid";

void copyText(std::uint8_t *to, std::size_t size, const std::string &text)
{
    std::memset(to, 0, size);
    std::memcpy(to, text.data(), std::min(text.size(), size - 1));
}
} // namespace

bool QvUhidDevice::available(std::string *error)
{
    const int fd = ::open(kUhidPath, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = std::string(kUhidPath) + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

std::unique_ptr<QvUhidDevice> QvUhidDevice::create(const Identity &identity, std::span<const std::uint8_t> descriptor,
                                                   int sourceFd, std::string *error)
{
    auto fail = [error](const std::string &why) {
        if (error)
            *error = why;
        return std::unique_ptr<QvUhidDevice>();
    };
    if (descriptor.empty() || descriptor.size() > HID_MAX_DESCRIPTOR_SIZE)
        return fail("report descriptor of unusable size");
    std::unique_ptr<QvUhidDevice> device(new QvUhidDevice);
    device->m_sourceFd = sourceFd;
    device->m_fd = ::open(kUhidPath, O_RDWR | O_CLOEXEC);
    if (device->m_fd < 0)
        return fail(std::string(kUhidPath) + ": " + std::strerror(errno));
    device->m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (device->m_wakeFd < 0)
        return fail(std::string("eventfd: ") + std::strerror(errno));

    uhid_event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = UHID_CREATE2;
    copyText(ev.u.create2.name, sizeof ev.u.create2.name, identity.name);
    copyText(ev.u.create2.phys, sizeof ev.u.create2.phys, identity.phys);
    copyText(ev.u.create2.uniq, sizeof ev.u.create2.uniq, identity.uniq);
    ev.u.create2.rd_size = static_cast<std::uint16_t>(descriptor.size());
    ev.u.create2.bus = identity.bus;
    ev.u.create2.vendor = identity.vendor;
    ev.u.create2.product = identity.product;
    std::memcpy(ev.u.create2.rd_data, descriptor.data(), descriptor.size());
    if (!device->writeEvent(&ev, sizeof ev))
        return fail(std::string("uhid create: ") + std::strerror(errno));
    device->m_thread = std::thread([raw = device.get()] { raw->serve(); });
    return device;
}

QvUhidDevice::~QvUhidDevice()
{
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(m_wakeFd, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0) {
        uhid_event ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = UHID_DESTROY;
        writeEvent(&ev, sizeof ev);
        ::close(m_fd);
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool QvUhidDevice::writeEvent(const void *event, std::size_t size)
{
    std::lock_guard guard(m_writeLock);
    const ssize_t n = ::write(m_fd, event, size);
    return n == static_cast<ssize_t>(size);
}

void QvUhidDevice::inputReport(std::span<const std::uint8_t> report)
{
    if (report.empty() || report.size() > UHID_DATA_MAX)
        return;
    uhid_event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = UHID_INPUT2;
    ev.u.input2.size = static_cast<std::uint16_t>(report.size());
    std::memcpy(ev.u.input2.data, report.data(), report.size());
    writeEvent(&ev, sizeof ev);
}

void QvUhidDevice::serve()
{
    for (;;) {
        if (!(QvWaitForInput(m_fd, m_wakeFd) & POLLIN))
            return;
        uhid_event ev;
        std::memset(&ev, 0, sizeof ev);
        if (::read(m_fd, &ev, sizeof ev) <= 0)
            return;
        switch (ev.type) {
        case UHID_GET_REPORT: {
            uhid_event reply;
            std::memset(&reply, 0, sizeof reply);
            reply.type = UHID_GET_REPORT_REPLY;
            reply.u.get_report_reply.id = ev.u.get_report.id;
            std::uint8_t buffer[UHID_DATA_MAX] = {ev.u.get_report.rnum};
            const int n = ev.u.get_report.rtype == UHID_FEATURE_REPORT
                              ? ::ioctl(m_sourceFd, HIDIOCGFEATURE(sizeof buffer), buffer)
                              : (errno = EIO, -1);
            if (n < 0) {
                reply.u.get_report_reply.err = static_cast<std::uint16_t>(errno);
            } else {
                reply.u.get_report_reply.size = static_cast<std::uint16_t>(n);
                std::memcpy(reply.u.get_report_reply.data, buffer, static_cast<std::size_t>(n));
            }
            writeEvent(&reply, sizeof reply);
            break;
        }
        case UHID_SET_REPORT: {
            uhid_event reply;
            std::memset(&reply, 0, sizeof reply);
            reply.type = UHID_SET_REPORT_REPLY;
            reply.u.set_report_reply.id = ev.u.set_report.id;
            const std::size_t size = std::min<std::size_t>(ev.u.set_report.size, UHID_DATA_MAX);
            const int n = ev.u.set_report.rtype == UHID_FEATURE_REPORT
                              ? ::ioctl(m_sourceFd, HIDIOCSFEATURE(size), ev.u.set_report.data)
                              : (errno = EIO, -1);
            reply.u.set_report_reply.err = n < 0 ? static_cast<std::uint16_t>(errno) : 0;
            writeEvent(&reply, sizeof reply);
            break;
        }
        case UHID_OUTPUT: {
            const std::size_t size = std::min<std::size_t>(ev.u.output.size, UHID_DATA_MAX);
            [[maybe_unused]] const auto n = ::write(m_sourceFd, ev.u.output.data, size);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace qv

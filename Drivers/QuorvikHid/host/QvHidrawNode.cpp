#include "Drivers/QuorvikHid/host/QvHidrawNode.h"
#include "Drivers/QuorvikHid/host/QvWaitForInput.h"

#include <linux/hidraw.h>
#include <linux/input.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qv {

std::unique_ptr<QvHidrawNode> QvHidrawNode::open(const std::string &devnode, std::string *error)
{
    auto fail = [&](const char *what) {
        if (error)
            *error = devnode + ": " + what + ": " + std::strerror(errno);
        return std::unique_ptr<QvHidrawNode>();
    };
    std::unique_ptr<QvHidrawNode> node(new QvHidrawNode);
    node->m_devnode = devnode;
    node->m_fd = ::open(devnode.c_str(), O_RDWR | O_CLOEXEC);
    if (node->m_fd < 0)
        return fail("open");
    int size = 0;
    if (::ioctl(node->m_fd, HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return fail("report descriptor size");
    hidraw_report_descriptor rd;
    std::memset(&rd, 0, sizeof rd);
    rd.size = static_cast<std::uint32_t>(size);
    if (::ioctl(node->m_fd, HIDIOCGRDESC, &rd) < 0)
        return fail("report descriptor");
    node->m_info.descriptor.assign(rd.value, rd.value + rd.size);
    hidraw_devinfo info;
    if (::ioctl(node->m_fd, HIDIOCGRAWINFO, &info) < 0)
        return fail("device info");
    node->m_info.bus = info.bustype;
    node->m_info.vendor = static_cast<std::uint16_t>(info.vendor);
    node->m_info.product = static_cast<std::uint16_t>(info.product);
    char text[256] = {};
    if (::ioctl(node->m_fd, HIDIOCGRAWNAME(sizeof text - 1), text) >= 0)
        node->m_info.name = text;
    std::memset(text, 0, sizeof text);
    if (::ioctl(node->m_fd, HIDIOCGRAWPHYS(sizeof text - 1), text) >= 0)
        node->m_info.phys = text;
    node->m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (node->m_wakeFd < 0)
        return fail("eventfd");
    return node;
}

QvHidrawNode::~QvHidrawNode()
{
    stopReading();
    for (int fd : m_grabbed) {
        ::ioctl(fd, EVIOCGRAB, 0);
        ::close(fd);
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    if (m_fd >= 0)
        ::close(m_fd);
}

int QvHidrawNode::grabInputDevices(const std::vector<std::string> &eventNodes)
{
    int grabbed = 0;
    for (const auto &path : eventNodes) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (::ioctl(fd, EVIOCGRAB, 1) < 0) {
            ::close(fd);
            continue;
        }
        m_grabbed.push_back(fd);
        ++grabbed;
    }
    return grabbed;
}

void QvHidrawNode::startReading(ReportHandler handler)
{
    if (m_reader.joinable() || !handler)
        return;
    m_handler = std::move(handler);
    m_reader = std::thread([this] { readLoop(); });
}

void QvHidrawNode::stopReading()
{
    if (!m_reader.joinable())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(m_wakeFd, &one, sizeof one);
    m_reader.join();
}

void QvHidrawNode::readLoop()
{
    std::uint8_t buffer[4096];
    for (;;) {
        const short events = QvWaitForInput(m_fd, m_wakeFd);
        if (events == 0 || (events & (POLLERR | POLLHUP | POLLNVAL)))
            return;
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        m_handler(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
    }
}

} // namespace qv

#pragma once
// One hidraw node of the maker's devices: its report descriptor and ids,
// the grab of the input devices the kernel made for it, and a reader thread
// that hands every report to a callback. Opening and closing happen on the
// host's thread; the callback runs on the reader thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class QvHidrawNode
{
public:
    struct Info
    {
        std::uint32_t bus = 0;
        std::uint32_t vendor = 0;
        std::uint32_t product = 0;
        std::string name;
        std::string phys;
        std::vector<std::uint8_t> descriptor;
    };
    using ReportHandler = std::function<void(std::span<const std::uint8_t>)>;

    ~QvHidrawNode();

    static std::unique_ptr<QvHidrawNode> open(const std::string &devnode, std::string *error);

    const Info &info() const { return m_info; }
    int fd() const { return m_fd; }
    const std::string &devnode() const { return m_devnode; }

    // Takes the input devices away from the system (EVIOCGRAB); answers how
    // many were grabbed.
    int grabInputDevices(const std::vector<std::string> &eventNodes);
    void startReading(ReportHandler handler);
    void stopReading();

private:
    QvHidrawNode() = default;
    void readLoop();

    std::string m_devnode;
    Info m_info;
    int m_fd = -1;
    int m_wakeFd = -1;
    std::vector<int> m_grabbed;
    ReportHandler m_handler;
    std::thread m_reader;
};

} // namespace qv

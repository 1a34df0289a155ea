#pragma once
// HID input values from the kernel's input devices: every event node whose
// device has the vendor and product id is read, and its mouse-button key
// events are reported as button-page values (left button usage 1, right 2,
// middle 3 ...). The roots of the sysfs and device trees are parameters so
// tests can lay out their own. Thread of the caller of open (its event loop).

#include "platform/hid/HidInputMonitor.h"

#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace qv::hid {

class EvdevInputMonitor final : public HidInputMonitor
{
public:
    // Linux input event codes used here.
    static constexpr quint16 kEventKey = 0x01;
    static constexpr quint16 kFirstMouseButton = 0x110; // BTN_LEFT
    static constexpr quint16 kLastMouseButton = 0x117;

    explicit EvdevInputMonitor(QString sysRoot = QStringLiteral("/sys"), QString devRoot = QStringLiteral("/dev"));
    ~EvdevInputMonitor() override;

    bool open(quint16 vendorID, quint16 productID, ValueHandler handler) override;
    void close() override;

private:
    struct Node;
    void readNode(Node &node);

    const QString _sysRoot;
    const QString _devRoot;
    ValueHandler _handler;
    std::vector<std::unique_ptr<Node>> _nodes;
};

} // namespace qv::hid

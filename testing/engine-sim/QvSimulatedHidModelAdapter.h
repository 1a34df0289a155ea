#pragma once
// Puts a simulated device link (testing/simdevices) behind the simulated
// HID backend: a set report goes to the link as the report sent, a get
// report reads the link's next answer. Thread-safe as the link is.

#include "platform/hid/SimulatedHidBackend.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <memory>

class QvSimulatedHidModelAdapter final : public qv::hid::SimulatedHidModel
{
public:
    explicit QvSimulatedHidModelAdapter(std::shared_ptr<QvSimulatedHIDLink> link);

    bool setReport(int reportType, quint8 reportID, const QByteArray &report) override;
    std::optional<QByteArray> getReport(int reportType, quint8 reportID) override;

private:
    static constexpr qint64 kLargestReport = 512;
    std::shared_ptr<QvSimulatedHIDLink> m_link;
};

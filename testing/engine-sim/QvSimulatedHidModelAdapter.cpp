#include "testing/engine-sim/QvSimulatedHidModelAdapter.h"

#include <array>

QvSimulatedHidModelAdapter::QvSimulatedHidModelAdapter(std::shared_ptr<QvSimulatedHIDLink> link)
    : m_link(std::move(link))
{
    (void)m_link->openHIDInterface();
}

bool QvSimulatedHidModelAdapter::setReport(int reportType, quint8 reportID, const QByteArray &report)
{
    const auto bytes = std::span<const quint8>(reinterpret_cast<const quint8 *>(report.constData()),
                                               std::size_t(report.size()));
    return m_link->sendHIDReportWithType(reportType, reportID, bytes) == 0;
}

std::optional<QByteArray> QvSimulatedHidModelAdapter::getReport(int reportType, quint8 reportID)
{
    std::array<quint8, kLargestReport> buffer {};
    qint64 length = kLargestReport;
    if (m_link->getHIDReportWithType(reportType, reportID, buffer, &length) != 0 || length < 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(std::min(length, kLargestReport)));
}

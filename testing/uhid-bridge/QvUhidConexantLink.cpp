#include "testing/uhid-bridge/QvUhidConexantLink.h"

#include <algorithm>
#include <cstring>

QByteArray QvUhidConexantLink::reportDescriptor()
{
    return QByteArray::fromHex("0600ff0901a101" // vendor page 0xFF00, usage 1, application collection
                               "150026ff007508" // bytes
                               "850495590901" "9102" // report 4: 89 bytes, output
                               "850595590901" "8102" // report 5: 89 bytes, input
                               "c0");
}

int QvUhidConexantLink::onSend(const Report &report)
{
    return _chip->setReport(report.reportType, quint8(report.reportID), report.bytes) ? 0 : 252;
}

int QvUhidConexantLink::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    const std::optional<QByteArray> answer = _chip->getReport(0, 5);
    if (!answer)
        return 253;
    const std::size_t size = std::min<std::size_t>({buffer.size(), *length, std::size_t(answer->size())});
    std::memcpy(buffer.data(), answer->constData(), size);
    *length = size;
    return 0;
}

#include "apps/updater/Firmware/QvFirmwareRecords.h"

#include "apps/updater/Firmware/QvHexText.h"

namespace qv::updater {

namespace {

struct Parsed
{
    QvFirmwareRecords::Line line;
};

// One S-record line: its count, address, data and checksum (the ones'
// complement of the sum of the others).
std::optional<Parsed> sRecord(QByteArrayView text, QString *fault)
{
    const char type = text.size() > 1 ? text.at(1) : 0;
    const auto bytes = hextext::bytes(hextext::from(text, 2));
    if (!bytes || bytes->size() < 1 || quint8(bytes->at(0)) != bytes->size() - 1) {
        *fault = QStringLiteral("malformed S-record");
        return std::nullopt;
    }
    if (hextext::sum(*bytes) != 0xFF) {
        *fault = QStringLiteral("bad checksum");
        return std::nullopt;
    }
    Parsed parsed;
    if (type == '2' || type == '3') {
        *fault = QStringLiteral("address wider than 16 bits");
        return std::nullopt;
    }
    if (type != '1')
        return parsed;
    if (bytes->size() < 4) {
        *fault = QStringLiteral("malformed S-record");
        return std::nullopt;
    }
    parsed.line.hasData = bytes->size() > 4;
    parsed.line.address = quint16((quint8(bytes->at(1)) << 8) | quint8(bytes->at(2)));
    parsed.line.data = bytes->mid(3, bytes->size() - 4);
    return parsed;
}

// One Intel HEX line: the bytes sum to 0 with their checksum.
std::optional<Parsed> intelRecord(QByteArrayView text, QString *fault)
{
    const auto bytes = hextext::bytes(hextext::from(text, 1));
    if (!bytes || bytes->size() < 5 || quint8(bytes->at(0)) != bytes->size() - 5) {
        *fault = QStringLiteral("malformed Intel HEX record");
        return std::nullopt;
    }
    if (hextext::sum(*bytes) != 0) {
        *fault = QStringLiteral("bad checksum");
        return std::nullopt;
    }
    const quint8 type = quint8(bytes->at(3));
    const QByteArray data = bytes->mid(4, bytes->size() - 5);
    Parsed parsed;
    parsed.line.intel = true;
    if ((type == 0x02 || type == 0x04) && data != QByteArray(data.size(), '\0')) {
        *fault = QStringLiteral("address wider than 16 bits");
        return std::nullopt;
    }
    if (type != 0x00)
        return parsed;
    parsed.line.hasData = !data.isEmpty();
    parsed.line.address = quint16((quint8(bytes->at(1)) << 8) | quint8(bytes->at(2)));
    parsed.line.data = data;
    return parsed;
}

} // namespace

std::optional<QvFirmwareRecords> QvFirmwareRecords::read(QByteArrayView text, QString *error)
{
    QvFirmwareRecords records;
    quint32 lowest = 0x10000;
    quint32 highest = 0;
    qsizetype start = 0;
    int number = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        QString fault;
        std::optional<Parsed> parsed;
        if (line.startsWith('S'))
            parsed = sRecord(line, &fault);
        else if (line.startsWith(':'))
            parsed = intelRecord(line, &fault);
        else if (line.trimmed().isEmpty())
            parsed = Parsed {};
        else
            fault = QStringLiteral("not a record");
        if (!parsed) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(number).arg(fault);
            return std::nullopt;
        }
        if (parsed->line.hasData) {
            const quint32 first = parsed->line.address;
            const quint32 last = first + quint32(parsed->line.data.size()) - 1;
            if (last > 0xFFFF) {
                if (error)
                    *error = QStringLiteral("line %1: data beyond the 16-bit address range").arg(number);
                return std::nullopt;
            }
            lowest = std::min(lowest, first);
            highest = std::max(highest, last);
            records._hasData = true;
            if (parsed->line.intel)
                records._intelData += parsed->line.data;
        }
        records._lines.push_back(std::move(parsed->line));
    }
    if (records._hasData) {
        records._lowest = quint16(lowest);
        records._highest = quint16(highest);
    }
    if (error)
        error->clear();
    return records;
}

} // namespace qv::updater

#include "apps/updater/Firmware/QvConexantImage.h"

#include "apps/updater/Firmware/QvHexText.h"

namespace qv::updater {

std::optional<QvConexantImage> QvConexantImage::parse(QByteArrayView text, QString *error)
{
    QvConexantImage image;
    const auto refuse = [error](int number, const QString &fault) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(number).arg(fault);
        return std::nullopt;
    };
    qsizetype start = 0;
    int number = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start).trimmed();
        start = end + 1;
        ++number;
        if (line.isEmpty())
            continue;
        if (line.size() < 2 || line.at(0) != 'S')
            return refuse(number, QStringLiteral("not an S-record"));
        const auto bytes = hextext::bytes(hextext::from(line, 2));
        if (!bytes || bytes->isEmpty() || quint8(bytes->at(0)) != bytes->size() - 1)
            return refuse(number, QStringLiteral("malformed S-record"));
        if (hextext::sum(*bytes) != 0xFF)
            return refuse(number, QStringLiteral("bad checksum"));
        const char type = line.at(1);
        if (type == '7')
            break;
        if (type != '3')
            continue;
        if (bytes->size() < 6)
            return refuse(number, QStringLiteral("malformed S3 record"));
        const quint32 address = (quint32(quint8(bytes->at(1))) << 24) | (quint32(quint8(bytes->at(2))) << 16)
            | (quint32(quint8(bytes->at(3))) << 8) | quint8(bytes->at(4));
        const QByteArray data = bytes->mid(5, bytes->size() - 6);
        if (address + quint32(std::max<qsizetype>(data.size(), 1)) - 1 > 0xFFFF)
            return refuse(number, QStringLiteral("address beyond the EEPROM's 16 bits"));
        image._records.push_back({quint16(address), data});
    }
    if (error)
        error->clear();
    return image;
}

} // namespace qv::updater

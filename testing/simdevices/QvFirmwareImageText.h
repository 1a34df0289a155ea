#pragma once
// Firmware file lines as a maker's tools write them, with their checksums:
// S-record S1 and S3 lines, Intel HEX lines, and a data pattern to fill them.
#include <QByteArray>

namespace qv::simdevices {

// "S1" line: count, address, data, ones' complement checksum.
inline QByteArray s1Line(quint16 address, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size() + 3));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(data);
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    bytes.append(char(~sum));
    return "S1" + bytes.toHex().toUpper() + "\n";
}

// S3 line with a 32-bit address.
inline QByteArray s3Line(quint32 address, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size() + 5));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((address >> shift) & 0xFF));
    bytes.append(data);
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    bytes.append(char(~sum));
    return "S3" + bytes.toHex().toUpper() + "\n";
}

// Intel HEX line of the type.
inline QByteArray intelLine(quint16 address, const QByteArray &data, quint8 type = 0)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    quint8 sum = 0;
    for (char byte : bytes)
        sum = quint8(sum + quint8(byte));
    bytes.append(char(quint8(-sum)));
    return ":" + bytes.toHex().toUpper() + "\n";
}

inline QByteArray pattern(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0x7F);
    return bytes;
}

} // namespace qv::simdevices

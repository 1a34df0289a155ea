#include "engine/macros/QvDriverRecords.h"

#include <algorithm>
#include <cstdint>

namespace QvDriverRecords {

void putU32(std::span<quint8> bytes, std::size_t at, quint32 value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = quint8(value >> (8 * i));
}

void putU64(std::span<quint8> bytes, std::size_t at, quint64 value)
{
    putU32(bytes, at, quint32(value));
    putU32(bytes, at + 4, quint32(value >> 32));
}

quint32 readU32(std::span<const quint8> bytes, std::size_t at)
{
    return quint32(bytes[at]) | quint32(bytes[at + 1]) << 8 | quint32(bytes[at + 2]) << 16
           | quint32(bytes[at + 3]) << 24;
}

void Mapping::write(std::span<quint8, kMappingLength> out) const
{
    std::fill(out.begin(), out.end(), quint8(0));
    putU32(out, 0, quint32(type));
    putU32(out, 4, quint32(sourceUsagePage));
    putU32(out, 8, quint32(sourceUsage));
    putU32(out, 16, quint32(sourceMacCode));
    putU32(out, 24, quint32(value));
    putU32(out, 28, quint32(argument));
    putU32(out, 32, quint32(playMode));
    putU32(out, 36, quint32(targetMacCode));
    putU32(out, 40, quint32(modifiers));
}

std::vector<quint8> mappingTable(qint32 table, std::span<const Mapping> records)
{
    const std::size_t size = kMappingsHeaderLength + kMappingLength * (records.size() + 1);
    std::vector<quint8> blob(size, 0);
    putU32(blob, 0, quint32(kQvCmdMappings));
    putU32(blob, 4, quint32(size));
    putU32(blob, 8, quint32(table));
    putU32(blob, 12, quint32(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].write(std::span<quint8, kMappingLength>(blob.data() + kMappingsHeaderLength + i * kMappingLength,
                                                           kMappingLength));
    return blob;
}

std::vector<quint8> macroData(qint32 macroIndex, std::span<const MacroDataItem> items, std::size_t roomItems)
{
    const std::size_t room = std::max(roomItems, items.size());
    std::vector<quint8> blob(kMacroDataHeaderLength + kMacroItemLength * room, 0);
    putU32(blob, 4, quint32(macroIndex));
    putU32(blob, 8, quint32(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MacroDataItem &item = items[i];
        const std::size_t at = kMacroDataHeaderLength + i * kMacroItemLength;
        putU32(blob, at, quint32(item.kind));
        putU32(blob, at + 4, quint32(item.usagePage));
        putU32(blob, at + 8, quint32(item.usage));
        putU32(blob, at + 12, quint32(item.state));
        putU32(blob, at + 16, quint32(item.macCode));
        putU32(blob, at + 24, item.delay);
    }
    return blob;
}

std::vector<quint8> QvCmdBase(qint32 command)
{
    std::vector<quint8> request(kQvCmdBaseLength, 0);
    putU32(request, 0, quint32(command));
    putU32(request, 4, quint32(request.size()));
    return request;
}

std::vector<quint8> byteRequest(qint32 command, quint8 value)
{
    std::vector<quint8> request(kByteRequestLength, 0);
    putU32(request, 0, quint32(command));
    putU32(request, 4, quint32(request.size()));
    request[8] = value;
    return request;
}

std::vector<quint8> QvCmdOSVersion(qint32 major, qint32 minor)
{
    std::vector<quint8> request(kQvCmdOSVersionLength, 0);
    putU32(request, 0, quint32(kQvCmdOSVersion));
    putU32(request, 4, quint32(request.size()));
    putU32(request, 8, quint32(major));
    putU32(request, 12, quint32(minor));
    return request;
}

std::vector<quint8> QvCmdDPI(qint32 maxDPI, qint32 xDPI, qint32 yDPI, bool driverToHandle)
{
    std::vector<quint8> request(kQvCmdDPILength, 0);
    putU32(request, 0, quint32(kQvCmdDPI));
    putU32(request, 4, quint32(request.size()));
    putU32(request, 8, quint32(maxDPI));
    putU32(request, 12, quint32(xDPI));
    putU32(request, 16, quint32(yDPI));
    request[20] = driverToHandle ? 1 : 0;
    return request;
}

std::vector<quint8> referenceRequest(qint32 command, std::span<const quint8> blob)
{
    std::vector<quint8> request(kReferenceRequestLength, 0);
    putU32(request, 0, quint32(command));
    putU32(request, 4, quint32(request.size()));
    putU64(request, 8, quint64(reinterpret_cast<std::uintptr_t>(blob.data())));
    putU64(request, 16, quint64(blob.size()));
    return request;
}

} // namespace QvDriverRecords

#include "engine/devices/CommandRecord.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

CommandRecord CommandRecord::fromData(QByteArrayView data)
{
    CommandRecord record;
    const std::size_t count = std::min<std::size_t>(std::size_t(data.size()), kSize);
    if (count > 0)
        std::memcpy(record._bytes.data(), data.data(), count);
    return record;
}

QByteArray CommandRecord::toData() const
{
    return QByteArray(reinterpret_cast<const char *>(_bytes.data()), qsizetype(kSize));
}

CommandRecord CommandRecord::replyRecord(bool succeeded, std::span<const quint8, kBufferSize> reply) const
{
    CommandRecord out;
    out.setPlatform(platform());
    out.setCommandClass(commandClass());
    out.setCommand(command());
    if (succeeded)
        std::copy_n(reply.begin(), kReplyBytes, out._bytes.begin() + kParametersOffset);
    return out;
}

quint16 CommandRecord::u16At(std::size_t offset) const
{
    return qFromLittleEndian<quint16>(_bytes.data() + offset);
}

void CommandRecord::setU16At(std::size_t offset, quint16 value)
{
    qToLittleEndian<quint16>(value, _bytes.data() + offset);
}

quint16 CommandRecord::platform() const { return u16At(kPlatformOffset); }
void CommandRecord::setPlatform(quint16 platform) { setU16At(kPlatformOffset, platform); }
quint8 CommandRecord::commandClass() const { return _bytes[kCommandClassOffset]; }
void CommandRecord::setCommandClass(quint8 commandClass) { _bytes[kCommandClassOffset] = commandClass; }
quint16 CommandRecord::command() const { return u16At(kCommandOffset); }
void CommandRecord::setCommand(quint16 command) { setU16At(kCommandOffset, command); }
quint8 CommandRecord::attempts() const { return _bytes[kAttemptsOffset]; }
void CommandRecord::setAttempts(quint8 attempts) { _bytes[kAttemptsOffset] = attempts; }
quint16 CommandRecord::parameterLength() const { return u16At(kParameterLengthOffset); }
void CommandRecord::setParameterLength(quint16 length) { setU16At(kParameterLengthOffset, length); }

QString CommandRecord::replyName() const
{
    const char *name = reinterpret_cast<const char *>(_bytes.data() + kReplyNameOffset);
    // The field may lack its terminator when a record comes from outside.
    return QString::fromLatin1(name, qsizetype(qstrnlen(name, kReplyNameCapacity)));
}

void CommandRecord::setReplyName(QByteArrayView name)
{
    auto field = _bytes.begin() + kReplyNameOffset;
    std::fill_n(field, kReplyNameCapacity, quint8(0));
    const std::size_t count = std::min<std::size_t>(std::size_t(name.size()), kReplyNameCapacity - 1);
    if (count > 0)
        std::memcpy(&*field, name.data(), count);
}

void CommandRecord::setParameters(QByteArrayView parameters)
{
    auto area = _bytes.begin() + kParametersOffset;
    std::fill_n(area, kParametersSize, quint8(0));
    const std::size_t count = std::min<std::size_t>(std::size_t(parameters.size()), kParametersSize);
    if (count > 0)
        std::memcpy(&*area, parameters.data(), count);
    setParameterLength(quint16(count));
}

std::span<quint8, CommandRecord::kParametersSize> CommandRecord::parameters()
{
    return std::span<quint8, kParametersSize>(_bytes.data() + kParametersOffset, kParametersSize);
}

std::span<const quint8, CommandRecord::kParametersSize> CommandRecord::parameters() const
{
    return std::span<const quint8, kParametersSize>(_bytes.data() + kParametersOffset, kParametersSize);
}

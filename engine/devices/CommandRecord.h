#pragma once
// The 520-byte command record that describes one device command, and the
// reply record carried back in its CommandReplyNotification. Multi-byte
// fields are little-endian wherever the record crosses a component boundary
// (a QByteArray of exactly 520 bytes). A plain value; any thread.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <span>

class CommandRecord
{
public:
    static constexpr std::size_t kSize = 520;
    static constexpr std::size_t kPlatformOffset = 0;         // u16
    static constexpr std::size_t kCommandClassOffset = 2;     // u8
    static constexpr std::size_t kReservedOffset = 3;         // u8, zero
    static constexpr std::size_t kCommandOffset = 4;          // u16
    static constexpr std::size_t kAttemptsOffset = 6;         // u8
    static constexpr std::size_t kReplyNameOffset = 7;        // char[255], NUL-terminated
    static constexpr std::size_t kReplyNameCapacity = 255;
    static constexpr std::size_t kParameterLengthOffset = 262; // u16
    static constexpr std::size_t kParametersOffset = 264;     // u8[256]
    static constexpr std::size_t kParametersSize = 256;
    // Bytes of the reply buffer that fit a reply record (264 to 518).
    static constexpr std::size_t kReplyBytes = 255;
    // Parameter and reply buffers of one execution.
    static constexpr std::size_t kBufferSize = 256;

    CommandRecord() = default;
    // At most 520 bytes of data are taken; the rest stays zero.
    [[nodiscard]] static CommandRecord fromData(QByteArrayView data);
    [[nodiscard]] QByteArray toData() const;

    // The reply record of an execution: platform, class and command copied;
    // after a success the first 255 reply bytes at offset 264; all else zero.
    [[nodiscard]] CommandRecord replyRecord(bool succeeded, std::span<const quint8, kBufferSize> reply) const;

    [[nodiscard]] quint16 platform() const;
    void setPlatform(quint16 platform);
    [[nodiscard]] quint8 commandClass() const;
    void setCommandClass(quint8 commandClass);
    [[nodiscard]] quint16 command() const;
    void setCommand(quint16 command);
    [[nodiscard]] quint8 attempts() const;
    void setAttempts(quint8 attempts);
    // ASCII; longer names are cut to 254 characters.
    [[nodiscard]] QString replyName() const;
    void setReplyName(QByteArrayView name);
    [[nodiscard]] quint16 parameterLength() const;
    void setParameterLength(quint16 length);
    // Copies at most 256 bytes and sets the parameter length to their count.
    void setParameters(QByteArrayView parameters);

    [[nodiscard]] std::span<quint8, kParametersSize> parameters();
    [[nodiscard]] std::span<const quint8, kParametersSize> parameters() const;
    [[nodiscard]] std::span<const quint8, kSize> bytes() const { return _bytes; }

private:
    quint16 u16At(std::size_t offset) const;
    void setU16At(std::size_t offset, quint16 value);

    std::array<quint8, kSize> _bytes {};
};

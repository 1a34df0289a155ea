#pragma once
// The user client's request records: codes, lengths and the checks made
// before a request reaches the nub. Pure byte work, no framework objects,
// so the same checks serve the socket server and the tests.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "platform/kernel/IOReturn.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qv {

enum QvRequestCode : std::int32_t {
    kQvCmdResetMacros = 100,
    kQvCmdMacro = 101,
    kQvCmdMappings = 102,
    kQvCmdSetGameMode = 103,
    kQvCmdDPI = 106,
    kQvCmdVMappings = 110,
    kQvCmdModifiers = 113,
    kQvCmdBlockReport = 114,
    kQvCmdAcceptRawKey = 115,
    kQvCmdSetWOWLighting = 117,
    kQvCmdKeyboardLayout = 118,
    kQvCmdOTFSPressed = 120,
    kQvCmdOSVersion = 122,
    kQvCmdCalibrationEvent = 127,
    kQvCmdAcceptHidKey = 131,
};

#pragma pack(push, 1)

// Requests that pass a blob of the client task by address and size (101
// with a MacroData blob, 110 with a mapping table).
struct QvCmdMacro
{
    QvCmdBase base;
    std::uint64_t address;
    std::uint64_t size;
};
static_assert(sizeof(QvCmdMacro) == 24);
using QvCmdVMappings = QvCmdMacro;

// The requests of one byte after the header.
struct QvCmdByte
{
    QvCmdBase base;
    std::uint8_t value;
};
static_assert(sizeof(QvCmdByte) == 9);
using QvCmdSetGameMode = QvCmdByte;
using QvCmdModifiers = QvCmdByte;
using QvCmdBlockReport = QvCmdByte;
using QvCmdAcceptRawKey = QvCmdByte;
using QvCmdSetWOWLighting = QvCmdByte;
using QvCmdKeyboardLayout = QvCmdByte;
using QvCmdOTFSPressed = QvCmdByte;
using QvCmdCalibrationEvent = QvCmdByte;
using QvCmdAcceptHidKey = QvCmdByte;

struct QvCmdDPI
{
    QvCmdBase base;
    std::int32_t maximum;
    std::int32_t x;
    std::int32_t y;
    std::uint8_t scaledByDriver;
};
static_assert(sizeof(QvCmdDPI) == 21);

struct QvCmdOSVersion
{
    QvCmdBase base;
    std::int32_t major;
    std::int32_t minor;
};
static_assert(sizeof(QvCmdOSVersion) == 16);

#pragma pack(pop)

// Client creation failed (initialise, attach or start).
inline constexpr kernel::IOReturn kQvUserClientCreationFailed = 0xFFFFFFFE;

inline constexpr std::size_t kQvCmdBaseLength = 8;
inline constexpr std::size_t kQvMappingsHeaderLength = 16;
inline constexpr std::size_t kQvMappingLength = 45;
inline constexpr std::size_t kQvMacroDataHeaderLength = 12;
inline constexpr std::size_t kQvMacroEventLength = 28;

// Field ranges of the requests. The OS version is major x 256 + minor, so
// each part is one byte. Sensitivities are dots per inch.
inline constexpr std::int32_t kQvMaxOSVersionPart = 255;
inline constexpr std::int32_t kQvMaxDpi = 1000000;
// Blobs named by address (101, 110) larger than this are refused rather
// than read.
inline constexpr std::uint64_t kQvMaxBlobBytes = 16 * 1024 * 1024;

// The least len of a handled request; nothing for refused codes
// (118 and every code outside the table).
[[nodiscard]] std::optional<std::size_t> QvRequestMinimumLength(std::int32_t cmd);

// Step one of every request: a record of at least 8 bytes whose len equals
// the input size and reaches the request's own least length, and whose
// fields lie in their ranges (OS version parts 0 to 255, a maximum
// sensitivity of 0 to kQvMaxDpi, a blob address that is not 0 with a size
// from the blob's own header length up to kQvMaxBlobBytes that does not
// wrap the address space).
[[nodiscard]] kernel::IOReturn QvCheckRequest(std::span<const std::uint8_t> input);

// A mapping table whose records fit its len and the bytes given; the
// products are computed in 64 bits so a huge count cannot wrap.
[[nodiscard]] kernel::IOReturn QvCheckMappingTable(std::span<const std::uint8_t> table);

// A macro blob of at least 12 bytes whose count is not negative and whose
// events fit the blob. On success, the byte count of the stored part.
[[nodiscard]] std::optional<std::size_t> QvCheckMacroData(std::span<const std::uint8_t> blob);

// Little-endian field readers; the caller has checked the length.
[[nodiscard]] std::int32_t QvReadInt32(std::span<const std::uint8_t> bytes, std::size_t at);
[[nodiscard]] std::uint32_t QvReadUInt32(std::span<const std::uint8_t> bytes, std::size_t at);
[[nodiscard]] std::uint64_t QvReadUInt64(std::span<const std::uint8_t> bytes, std::size_t at);

} // namespace qv

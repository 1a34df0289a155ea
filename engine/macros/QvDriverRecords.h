#pragma once
// The records that the key-assignment runtime writes to the HID driver's
// user client: requests (a QvCmdBase {i32 command, i32 length} first), the
// 45-byte Mapping record, mapping tables and macro blobs. All integers are
// little-endian and written byte by byte. Pure byte work, any thread.

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace QvDriverRecords {

enum QvRequestCode : qint32 {
    kQvCmdResetMacros = 100,
    kQvCmdMacro = 101,
    kQvCmdMappings = 102,
    kQvCmdSetGameMode = 103,
    kQvCmdDPI = 106,
    kQvCmdVMappings = 110,
    kQvCmdBlockReport = 114,
    kQvCmdAcceptRawKey = 115,
    kQvCmdSetWOWLighting = 117,
    kQvCmdKeyboardLayout = 118,
    kQvCmdOTFSPressed = 120,
    kQvCmdOSVersion = 122,
    kQvCmdCalibrationEvent = 127,
    kQvCmdAcceptHidKey = 131,
};

// Mapping table codes.
enum QvTableCode : qint32 { kKeyTable = 1, kButtonTable = 2, kSpecialKeyTable = 3, kMultimediaTable = 4 };

inline constexpr std::size_t kQvCmdBaseLength = 8;
inline constexpr std::size_t kByteRequestLength = 9;
inline constexpr std::size_t kQvCmdOSVersionLength = 16;
inline constexpr std::size_t kQvCmdDPILength = 21;
inline constexpr std::size_t kReferenceRequestLength = 24;
inline constexpr std::size_t kMappingsHeaderLength = 16;
inline constexpr std::size_t kMappingLength = 45;
inline constexpr std::size_t kMacroDataHeaderLength = 12;
inline constexpr std::size_t kMacroItemLength = 28;

// One assignment as the driver applies it.
struct Mapping
{
    qint32 type = 0;
    qint32 sourceUsagePage = 0;
    qint32 sourceUsage = 0;
    qint32 sourceMacCode = 0;
    // Offsets 24 to 31: the value and the argument. A launch record carries
    // a 64-bit index over both (setValue64).
    qint32 value = 0;
    qint32 argument = 0;
    qint32 playMode = 0;
    qint32 targetMacCode = 0;
    qint32 modifiers = 0;

    void setValue64(quint64 index)
    {
        value = qint32(quint32(index));
        argument = qint32(quint32(index >> 32));
    }
    void write(std::span<quint8, kMappingLength> out) const;
};

// One event of a macro blob.
struct MacroDataItem
{
    static constexpr qint32 kKeyKind = 2;
    static constexpr qint32 kButtonKind = 1;

    qint32 kind = kKeyKind;
    qint32 usagePage = 0;
    qint32 usage = 0;
    qint32 state = 0;
    qint32 macCode = 0;
    // Milliseconds to wait after the event.
    quint32 delay = 0;
};

// A QvCmdMappings blob: {102, size, table, count, records}, allocated one
// record's room larger than the records need (zeros); size is the blob's.
[[nodiscard]] std::vector<quint8> mappingTable(qint32 table, std::span<const Mapping> records);
// A MacroData blob: {0, macro index, count, items}, with room for
// roomItems items (at least the items given).
[[nodiscard]] std::vector<quint8> macroData(qint32 macroIndex, std::span<const MacroDataItem> items,
                                            std::size_t roomItems);

// Requests.
[[nodiscard]] std::vector<quint8> QvCmdBase(qint32 command);
// The 9-byte requests {QvCmdBase, one byte}.
[[nodiscard]] std::vector<quint8> byteRequest(qint32 command, quint8 value);
[[nodiscard]] inline std::vector<quint8> QvCmdSetGameMode(bool on) { return byteRequest(kQvCmdSetGameMode, on); }
[[nodiscard]] inline std::vector<quint8> QvCmdBlockReport(bool on) { return byteRequest(kQvCmdBlockReport, on); }
[[nodiscard]] inline std::vector<quint8> QvCmdAcceptRawKey(bool on) { return byteRequest(kQvCmdAcceptRawKey, on); }
[[nodiscard]] inline std::vector<quint8> QvCmdSetWOWLighting(bool on) { return byteRequest(kQvCmdSetWOWLighting, on); }
[[nodiscard]] inline std::vector<quint8> QvCmdKeyboardLayout(quint8 layout)
{
    return byteRequest(kQvCmdKeyboardLayout, layout);
}
[[nodiscard]] inline std::vector<quint8> QvCmdOTFSPressed(bool on) { return byteRequest(kQvCmdOTFSPressed, on); }
[[nodiscard]] inline std::vector<quint8> QvCmdCalibrationEvent(bool on)
{
    return byteRequest(kQvCmdCalibrationEvent, on);
}
[[nodiscard]] inline std::vector<quint8> QvCmdAcceptHidKey(bool on) { return byteRequest(kQvCmdAcceptHidKey, on); }
[[nodiscard]] std::vector<quint8> QvCmdOSVersion(qint32 major, qint32 minor);
[[nodiscard]] std::vector<quint8> QvCmdDPI(qint32 maxDPI, qint32 xDPI, qint32 yDPI, bool driverToHandle);
// Requests 101 and 110: a blob of this process by address and size.
[[nodiscard]] std::vector<quint8> referenceRequest(qint32 command, std::span<const quint8> blob);
[[nodiscard]] inline std::vector<quint8> QvCmdMacro(std::span<const quint8> blob)
{
    return referenceRequest(kQvCmdMacro, blob);
}
[[nodiscard]] inline std::vector<quint8> QvCmdVMappings(std::span<const quint8> blob)
{
    return referenceRequest(kQvCmdVMappings, blob);
}

void putU32(std::span<quint8> bytes, std::size_t at, quint32 value);
void putU64(std::span<quint8> bytes, std::size_t at, quint64 value);
[[nodiscard]] quint32 readU32(std::span<const quint8> bytes, std::size_t at);

} // namespace QvDriverRecords

#pragma once
// Byte layouts shared by the nub, the endpoints and the engine: the
// assignment record, the nub's event records and the messages to user
// space. All packed and little-endian; copy them in and out with memcpy.

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace qv {

// Key states in events.
inline constexpr std::int32_t kQvStatePressed = 10;
inline constexpr std::int32_t kQvStateReleased = 11;

// Nub event types.
enum DrvCmdType : std::int32_t {
    kDrvCmdMappingEvent = 1,
    kDrvCmdMacroEvent = 2,
    kDrvCmdStoredMacro = 3,
    kDrvCmdKeyTap = 4,
    kDrvCmdMouseMappingEvent = 5,
    kDrvCmdReportKey = 6,
    kDrvCmdSpecialKey = 7,
    kDrvCmdNotification = 8,
    kDrvCmdKeyWithState = 9,
};

// Notification ids (QvCmdNotify).
enum QvNotifyId : std::int32_t {
    kQvNotifyGameModeKey = 107,
    kQvNotifyOTFMacroPressed = 108,
    kQvNotifyOTFCancelled = 109,
    kQvNotifyBrightnessUp = 111,
    kQvNotifyBrightnessDown = 112,
    kQvNotifyInterfacesUp = 116,
    kQvNotifySleep = 119,
    kQvNotifyOTFMacroReleased = 121,
    kQvNotifyMicVolumeUp = 123,
    kQvNotifyMicVolumeDown = 124,
    kQvNotifyMuteMic = 125,
    kQvNotifyMuteAll = 126,
    kQvNotifyLogoKey = 128,
};

inline constexpr std::int32_t kQvCmdMappingEventCode = 104;
inline constexpr std::int32_t kQvMappingKindMultimedia = 14;

#pragma pack(push, 1)

struct Mapping
{
    std::int32_t kind;
    std::int32_t sourceUsagePage;
    std::int32_t sourceUsage;
    std::int32_t reserved1;
    std::int32_t sourceMacKeyCode;
    std::int32_t reserved2;
    std::int32_t value;
    std::int32_t argument;
    std::int32_t playMode;
    std::int32_t targetMacKeyCode;
    std::int32_t modifiers;
    std::uint8_t reserved3;
};
static_assert(sizeof(Mapping) == 45);

struct QvCmdBase
{
    std::int32_t cmd;
    std::int32_t len;
};

struct QvCmdNotify
{
    QvCmdBase base;
};
static_assert(sizeof(QvCmdNotify) == 8);

struct QvCmdMappingEvent
{
    QvCmdBase base;
    Mapping mapping;
    std::uint8_t reserved1[8];
    std::int32_t pressed;
    std::int32_t sourceMacKeyCode;
    std::uint8_t reserved2[4];
};
static_assert(sizeof(QvCmdMappingEvent) == 73);

// A mapping table: this header, then count Mapping records.
struct QvCmdMappings
{
    std::int32_t cmd;
    std::int32_t len;
    std::int32_t table;
    std::uint32_t count;
};
static_assert(sizeof(QvCmdMappings) == 16);

// Every event record starts with its type and its total length.
struct DrvCmdHeader
{
    std::int32_t type;
    std::int32_t length;
};

struct HidEvent
{
    std::int32_t usagePage;
    std::int32_t usage;
    std::int32_t pressed;
    std::int32_t macKeyCode;
    std::int32_t reserved;
};

struct DrvCmdMappingEvent // types 1 and 5
{
    DrvCmdHeader header;
    Mapping mapping;
    std::int32_t sourceMacKeyCode;
    std::int32_t state;
};

struct DrvCmdMacroEvent // type 2
{
    DrvCmdHeader header;
    std::int32_t macroId;
    std::int32_t playMode;
    HidEvent event;
};

struct DrvCmdKeyTap // type 4
{
    DrvCmdHeader header;
    std::int32_t key;
    std::int32_t argument;
};

struct DrvCmdReportKey // type 6
{
    DrvCmdHeader header;
    std::int32_t usagePage;
    std::uint8_t usage;
    std::int32_t state;
};

struct DrvCmdSpecialKey // type 7
{
    DrvCmdHeader header;
    std::int32_t key;
    std::int32_t state;
    std::int32_t specialKeyType;
    std::int32_t zero;
    std::uint64_t time;
};

struct DrvCmdNotification // type 8
{
    DrvCmdHeader header;
    std::int32_t id;
};

struct DrvCmdKeyWithState // type 9
{
    DrvCmdHeader header;
    std::int32_t macKeyCode;
    std::int32_t modifiers;
    std::int32_t usage;
    std::uint8_t pressed;
};

#pragma pack(pop)

// A zeroed event record of the type with its header filled in.
template <class Record>
Record MakeDrvCmd(DrvCmdType type)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record;
    std::memset(&record, 0, sizeof record);
    record.header.type = type;
    record.header.length = static_cast<std::int32_t>(sizeof record);
    return record;
}

// The mapping event (type 1 or 5) the endpoints queue for the engine.
inline DrvCmdMappingEvent MakeMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                                           std::int32_t state)
{
    auto event = MakeDrvCmd<DrvCmdMappingEvent>(type);
    event.mapping = mapping;
    event.sourceMacKeyCode = sourceMacKeyCode;
    event.state = state;
    return event;
}

template <class Record>
std::span<const std::uint8_t> RecordBytes(const Record &record)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<const std::uint8_t *>(&record), sizeof record};
}

// Reads a record from bytes; false when there are too few.
template <class Record>
bool ReadRecord(std::span<const std::uint8_t> bytes, Record *out)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    if (bytes.size() < sizeof(Record))
        return false;
    std::memcpy(out, bytes.data(), sizeof(Record));
    return true;
}

} // namespace qv

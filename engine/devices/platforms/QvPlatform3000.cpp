#include "engine/devices/platforms/QvPlatform3000.h"

#include "engine/devices/QvBLEDeviceManager.h"
#include "engine/devices/QvDevice.h"

#include "platform/foundation/Clock.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using P = QvPlatform3000;
namespace R = QvCommandResult;
using Area = std::array<quint8, P::kReplyAreaLength>;

constexpr std::size_t kDataCapacity = P::kReplyAreaLength - P::kHeaderLength;

// --- byte helpers -----------------------------------------------------------

quint32 readLE(const quint8 *bytes, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

void writeLE(quint8 *bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[i] = quint8(value >> (8 * i));
}

// Copies count bytes and reverses each group of width bytes (1: plain copy):
// host order to the device's big-endian order, or back.
void copySwapped(quint8 *out, const quint8 *in, int count, int width)
{
    for (int i = 0; i + width <= count; i += width) {
        for (int b = 0; b < width; ++b)
            out[i + b] = in[i + width - 1 - b];
    }
}

void storeReference(quint8 *reply, std::size_t at, quint8 *copy)
{
    std::memcpy(reply + at, &copy, sizeof copy);
}

// A heap copy of length bytes, zero beyond the first available ones.
quint8 *heapCopy(const quint8 *data, std::size_t length, std::size_t available)
{
    if (length == 0)
        return nullptr;
    auto *copy = new quint8[length]();
    std::memcpy(copy, data, std::min(length, available));
    return copy;
}

// --- waiting ----------------------------------------------------------------

qv::Clock::Duration asDuration(std::chrono::milliseconds d)
{
    return std::chrono::duration_cast<qv::Clock::Duration>(d);
}

using Signal = QvBLEDeviceManager::Signal;

// One Bluetooth LE exchange, shared with its handlers so that a late
// notification or write completion still finds it.
struct BLEExchange
{
    std::mutex lock;
    quint8 processID = 0;
    std::size_t capacity = 0;
    bool headerSeen = false;
    quint32 remaining = 0;
    QByteArray collected;
    bool complete = false;
    Signal signal;

    // Notified values, by position: the header (first notification that
    // starts with the transaction id), then the data it announces.
    void take(const QByteArray &value)
    {
        std::lock_guard guard(lock);
        if (complete || value.isEmpty())
            return;
        const auto *bytes = reinterpret_cast<const quint8 *>(value.constData());
        if (!headerSeen) {
            if (bytes[0] != processID || value.size() < qsizetype(P::kHeaderLength))
                return;
            headerSeen = true;
            remaining = readLE(bytes + 1, 3);
            collected = value.left(qsizetype(P::kHeaderLength));
        } else {
            const qsizetype taken = std::min<qsizetype>(qsizetype(remaining), value.size());
            const qsizetype room = std::max<qsizetype>(0, qsizetype(capacity) - collected.size());
            collected.append(value.constData(), std::min(taken, room));
            remaining -= quint32(taken);
        }
        if (remaining != 0)
            return;
        // A reply that is not ready yet is followed by the final one.
        const quint8 status = quint8(collected[7]);
        if (status == 0 || status == 1) {
            headerSeen = false;
            collected.clear();
            return;
        }
        complete = true;
        signal.raise();
    }
};

std::atomic<QvBLEDeviceManager *> gManager {nullptr};

QvBLEDeviceManager &bleManager()
{
    QvBLEDeviceManager *manager = gManager.load(std::memory_order_acquire);
    return manager ? *manager : *QvBLEDeviceManager::sharedInstance();
}

std::shared_ptr<QvBLEDevice> bleDevice(const QvDevice *device)
{
    const QString identity = device ? device->BLEDeviceUUIDString() : QString();
    return identity.isEmpty() ? nullptr : bleManager().deviceWithUUID(identity);
}

// --- command patterns -------------------------------------------------------

// A header byte: parameter byte param (fallback when there are no
// parameters), or the fixed value when param is negative.
struct Byte
{
    int param;
    quint8 value;
};

constexpr Byte fixed(quint8 value)
{
    return {-1, value};
}

constexpr Byte param(int index, quint8 fallback = 0)
{
    return {index, fallback};
}

quint8 pick(Byte byte, const quint8 *parameters)
{
    if (byte.param < 0 || !parameters)
        return byte.value;
    return parameters[byte.param];
}

struct Answer
{
    quint8 profile;
    quint8 target;
    const quint8 *data; // kDataCapacity bytes, zero beyond what came
    quint32 length;     // the reply's data length
};

// How a query fills the caller's reply bytes; unused fields are negative.
struct Fill
{
    int profileAt = -1;
    int targetAt = -1;
    int dataAt = -1; // count data bytes from dataFrom, in groups of width
    int dataFrom = 0;
    int count = 0;
    int width = 1; // 2 or 4: big-endian values to host order
    int listLengthAt = -1; // list record: the length there, the copy at R[8]
    int listLengthWidth = 4;
    void (*custom)(const Answer &answer, quint8 *reply) = nullptr;
};

struct Query
{
    quint16 code;
    Byte profile;
    Byte target;
    Fill fill;
};

// A write's payload: count parameter bytes from from, in groups of width
// (2 or 4: host order to big-endian).
struct Payload
{
    int from = 0;
    int count = 0;
    int width = 1;
};

struct Write
{
    quint16 code;
    Byte profile;
    Byte target;
    Payload payload;
};

// One exchange and the transaction check; area receives the reply.
int exchange(const QvPlatform &platform, QvDevice *device, quint16 processCode, quint16 code, quint8 profile,
             quint8 target, std::span<const quint8> payload, Area &area)
{
    const P &p = asPlatform3000(platform);
    if (payload.size() > P::kMaxDataSize)
        return R::invalidPacket;
    const quint8 processID = p.processID(processCode);
    std::vector<quint8> packet(P::kHeaderLength + payload.size());
    const int formed = p.formCommandPacket(processID, quint32(payload.size()), code, profile, target,
                                           payload.empty() ? nullptr : payload.data(), packet.data());
    if (formed != 0)
        return formed;
    area.fill(0);
    const int result = p.processCommand(packet.data(), qint64(packet.size()), device, area);
    if (result != 0)
        return result;
    return p.getProcessID(area.data()) == processID ? R::success : R::transactionMismatch;
}

int write(const QvPlatform &platform, QvDevice *device, quint16 code, quint8 profile, quint8 target,
          std::span<const quint8> payload, quint16 processCode)
{
    Area area {};
    const int result = exchange(platform, device, processCode, code, profile, target, payload, area);
    if (result != 0)
        return result;
    return asPlatform3000(platform).getStatus(area.data()) == P::kStatusDone ? R::success : R::sendFailed;
}

int write(const QvPlatform &platform, QvDevice *device, quint16 code, quint8 profile, quint8 target,
          std::span<const quint8> payload)
{
    return write(platform, device, code, profile, target, payload, code);
}

Answer answerOf(const QvPlatform &platform, const Area &area, quint8 profile, quint8 target)
{
    const P &p = asPlatform3000(platform);
    return {profile, target, p.getData(area.data()), p.getResponseDataSize(area.data())};
}

void apply(const Fill &fill, const Answer &answer, quint8 *reply)
{
    if (fill.profileAt >= 0)
        reply[fill.profileAt] = answer.profile;
    if (fill.targetAt >= 0)
        reply[fill.targetAt] = answer.target;
    if (fill.dataAt >= 0)
        copySwapped(reply + fill.dataAt, answer.data + fill.dataFrom, fill.count, fill.width);
    if (fill.listLengthAt >= 0) {
        // The copy holds at most what a reply area can carry.
        const quint32 length = std::min<quint32>(answer.length, quint32(kDataCapacity));
        writeLE(reply + fill.listLengthAt, length, fill.listLengthWidth);
        storeReference(reply, 8, heapCopy(answer.data, length, kDataCapacity));
    }
    if (fill.custom)
        fill.custom(answer, reply);
}

int query(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply, const Query &q)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    const quint8 profile = pick(q.profile, parameters);
    const quint8 target = pick(q.target, parameters);
    Area area {};
    const int result = exchange(platform, device, q.code, q.code, profile, target, {}, area);
    if (result != 0)
        return result;
    apply(q.fill, answerOf(platform, area, profile, target), reply);
    return R::success;
}

int plainWrite(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, const Write &w)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    std::vector<quint8> payload(std::size_t(w.payload.count));
    copySwapped(payload.data(), parameters + w.payload.from, w.payload.count, w.payload.width);
    return write(platform, device, w.code, pick(w.profile, parameters), pick(w.target, parameters), payload);
}

int checkWrite(const QvDevice *device, const quint8 *parameters)
{
    if (!device)
        return R::noPlatform;
    return parameters ? R::success : R::missingBuffer;
}

// --- reply layouts that are more than a byte copy ---------------------------

void fillFlashRegionType(const Answer &a, quint8 *reply)
{
    reply[0] = a.data[0];
    reply[1] = a.data[1];
    std::memcpy(reply + 4, a.data + 2, 4);
}

void fillProfileIdList(const Answer &a, quint8 *reply)
{
    reply[0] = a.data[0];
    std::fill_n(reply + 1, 79, quint8(0));
    std::memcpy(reply + 1, a.data + 1, std::min<std::size_t>(a.data[0], 79));
}

// count UTF-16 characters, big-endian on the device from data, to reply.
void copyCharacters(quint8 *reply, const quint8 *data, std::size_t count)
{
    copySwapped(reply, data, int(2 * count), 2);
}

// The reply data are two bytes and then the characters.
void fillProfileName(const Answer &a, quint8 *reply)
{
    const std::size_t characters = std::min<std::size_t>(a.length >= 2 ? (a.length - 2) / 2 : 0, 20);
    reply[0] = a.profile;
    reply[1] = quint8(characters);
    std::fill_n(reply + 2, 40, quint8(0));
    copyCharacters(reply + 2, a.data + 2, characters);
}

// The macro id comes from the parameters (written by the command); the
// reply data are three bytes and then the characters.
void fillMacroName(const Answer &a, quint8 *reply)
{
    const std::size_t characters = std::min<std::size_t>(a.length >= 3 ? (a.length - 3) / 2 : 0, 20);
    reply[2] = quint8(characters);
    std::fill_n(reply + 4, 40, quint8(0));
    copyCharacters(reply + 4, a.data + 3, characters);
}

void fillMacroIdList(const Answer &a, quint8 *reply)
{
    const auto length = quint16(std::min<quint32>(a.length, quint32(P::kReplyLength - 2)));
    writeLE(reply, length, 2);
    std::memcpy(reply + 2, a.data, length);
}

// Key and button functions: the kind, the count m and m function bytes.
void fillFunction(const Answer &a, quint8 *reply)
{
    const auto m = quint8(std::min<quint32>(a.length > 0 ? a.length - 1 : 0, quint32(P::kReplyLength - 4)));
    reply[2] = a.data[0];
    reply[3] = m;
    std::memcpy(reply + 4, a.data + 1, m);
}

void fillDPIClassCount(const Answer &a, quint8 *reply)
{
    reply[2] = quint8(a.length / 6);
}

void fillPrismelEffect(const Answer &a, quint8 *reply)
{
    reply[2] = a.data[0];
    reply[1] = a.data[1];
    std::memcpy(reply + 3, a.data + 2, 8);
}

// The key and button function writes: P[2] and P[4 to m+3].
int functionWrite(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint16 code,
                  quint8 profile)
{
    const quint8 m = parameters[3];
    if (m > P::kParameterLength - 4)
        return R::missingBuffer;
    std::vector<quint8> payload(std::size_t(m) + 1);
    payload[0] = parameters[2];
    std::memcpy(payload.data() + 1, parameters + 4, m);
    return write(platform, device, code, profile, parameters[1], payload);
}

constexpr std::array<quint8, 1> kProtocolTarget {7};
constexpr std::array<quint8, 1> kDongleTarget {4};

constexpr P::Command kNoCommand = nullptr;

// Every command of the class by name.
struct NamedOperation
{
    std::string_view name;
    QvPlatform::Command command;
};

constexpr NamedOperation kOperations[] = {
#define QV_PLATFORM3000_NAMED(name) {#name, &P::name},
    QV_PLATFORM3000_OPERATIONS(QV_PLATFORM3000_NAMED)
#undef QV_PLATFORM3000_NAMED
};

} // namespace

// --- the class --------------------------------------------------------------

const QvPlatform &QvPlatform3000::instance()
{
    static const QvPlatform3000 platform;
    return platform;
}

QvPlatform::Command QvPlatform3000::command(QvPlatformMethod method) const
{
    return operation(methodName(method));
}

QvPlatform::Command QvPlatform3000::operation(std::string_view name)
{
    if (name.empty())
        return kNoCommand;
    for (const NamedOperation &op : kOperations) {
        if (op.name == name)
            return op.command;
    }
    return kNoCommand;
}

quint8 *QvPlatform3000::reference(const quint8 *reply, std::size_t at)
{
    quint8 *copy = nullptr;
    if (reply)
        std::memcpy(&copy, reply + at, sizeof copy);
    return copy;
}

void QvPlatform3000::releaseReply(QvPlatformMethod method, quint8 *reply) const
{
    // The list queries (the fills with a list length).
    constexpr std::string_view kListQueries[] = {"getBatteryList", "getLEDIdList", "getKeyList",
                                                 "getDPIList", "getAudioList", "getAllAudioChannelsState",
                                                 "getProximitySensorList", "getPrismelRegionList",
                                                 "getPrismelEffectIDList"};
    const std::string_view name = methodName(method);
    if (name == "getMacroData") {
        releaseReference(reply, 16);
        releaseReference(reply, 24);
        return;
    }
    if (std::find(std::begin(kListQueries), std::end(kListQueries), name) != std::end(kListQueries))
        releaseReference(reply, 8);
}

void QvPlatform3000::releaseReference(quint8 *reply, std::size_t at)
{
    if (!reply)
        return;
    delete[] reference(reply, at);
    storeReference(reply, at, nullptr);
}

QvPlatform3000::ManagerOverride::ManagerOverride(QvBLEDeviceManager *manager)
    : _previous(gManager.exchange(manager, std::memory_order_acq_rel))
{
}

QvPlatform3000::ManagerOverride::~ManagerOverride()
{
    gManager.store(_previous, std::memory_order_release);
}

// --- packet operations ------------------------------------------------------

int QvPlatform3000::formCommandPacket(quint8 processID, quint32 dataSize, quint16 command, quint8 profile,
                                      quint8 target, const quint8 *data, quint8 *packet) const
{
    if (!packet)
        return R::invalidPacket;
    packet[0] = processID;
    writeLE(packet + 1, dataSize & kMaxDataSize, 3);
    packet[4] = quint8(command >> 8);
    packet[5] = quint8(command & 0xFF);
    packet[6] = profile;
    packet[7] = target;
    if (dataSize > 0 && data)
        std::memcpy(packet + kHeaderLength, data, dataSize);
    return R::success;
}

quint8 QvPlatform3000::processID(quint16 command) const
{
    return quint8(((command >> 8) | command) & 0xFF);
}

quint8 QvPlatform3000::processID() const
{
    return 0;
}

quint8 QvPlatform3000::getProcessID(const quint8 *reply) const
{
    return reply[0];
}

quint32 QvPlatform3000::getResponseDataSize(const quint8 *reply) const
{
    return readLE(reply + 1, 3);
}

quint8 QvPlatform3000::getStatus(const quint8 *reply) const
{
    return reply[7];
}

const quint8 *QvPlatform3000::getData(const quint8 *reply) const
{
    return reply + kHeaderLength;
}

// --- exchange operations ----------------------------------------------------

int QvPlatform3000::processCommand(const quint8 *packet, qint64 length, QvDevice *device,
                                   std::span<quint8> reply) const
{
    if (device && device->isBLEDevice())
        return processCommandBLE(packet, length, device, reply);
    return processCommandUSB(packet, length, device, reply);
}

int QvPlatform3000::processCommandUSB(const quint8 *packet, qint64 length, QvDevice *device,
                                      std::span<quint8> reply) const
{
    if (!device)
        return R::noPlatform;
    if (!packet || length < qint64(kHeaderLength) || reply.size() < kUSBReplyLength)
        return R::invalidPacket;
    const int sent = device->sendCommand(std::span<const quint8>(packet, std::size_t(length)), kFeatureReport, 0);
    if (sent != 0)
        return sent;
    for (int read = 0; read < kPollLimit; ++read) {
        qint64 received = kUSBReplyLength;
        const int result = device->readReply(reply.first(kUSBReplyLength), &received, kFeatureReport, 0);
        if (result != 0)
            return result;
        const quint8 status = getStatus(reply.data());
        if (status == kStatusDone)
            return R::success;
        if (status != 0 && status != 1)
            return R::deviceFailure;
    }
    return R::deviceBusy;
}

int QvPlatform3000::processCommandBLE(const quint8 *packet, qint64 length, QvDevice *device,
                                      std::span<quint8> reply) const
{
    if (!packet || length < qint64(kHeaderLength) || reply.size() < kHeaderLength)
        return R::invalidPacket;
    const std::shared_ptr<QvBLEDevice> peer = bleDevice(device);
    const std::shared_ptr<QvBLECharacteristic> readCharacteristic = peer ? peer->deviceReadCharacteristic() : nullptr;
    const std::shared_ptr<QvBLECharacteristic> writeCharacteristic =
        peer ? peer->deviceWriteCharacteristic() : nullptr;
    if (!readCharacteristic || !writeCharacteristic)
        return R::invalidPacket;

    auto state = std::make_shared<BLEExchange>();
    state->processID = packet[0];
    state->capacity = reply.size();
    const qv::Clock::TimePoint deadline = qv::Clock::currentNow() + asDuration(kBLEWait);

    readCharacteristic->setNotifyValue(true, [state](const QByteArray &value, const QString &error) {
        if (!error.isEmpty())
            state->signal.raise();
        else
            state->take(value);
    });
    const auto completion = [state](const QString &error) {
        if (!error.isEmpty())
            state->signal.raise();
    };
    const auto *bytes = reinterpret_cast<const char *>(packet);
    writeCharacteristic->writeValue(QByteArray(bytes, qsizetype(kHeaderLength)), completion);
    // The header announces the payload length; the payload follows in
    // writes of at most 20 bytes, as the device's own replies come.
    for (qint64 at = qint64(kHeaderLength); at < length; at += qint64(kBLEWriteLength)) {
        const qint64 size = std::min<qint64>(qint64(kBLEWriteLength), length - at);
        writeCharacteristic->writeValue(QByteArray(bytes + at, qsizetype(size)), completion);
    }

    (void)state->signal.waitUntil(deadline);
    readCharacteristic->setNotifyValue(false, {});

    std::lock_guard guard(state->lock);
    const std::size_t copied = std::min<std::size_t>(std::size_t(state->collected.size()), reply.size());
    std::memcpy(reply.data(), state->collected.constData(), copied);
    if (!state->complete)
        return R::invalidPacket;
    return getStatus(reply.data()) == kStatusDone ? R::success : R::deviceFailure;
}

void QvPlatform3000::getBatteryStatusUsingDevice(QvDevice *device, quint8 *level) const
{
    if (!level)
        return;
    struct BatteryRead
    {
        std::mutex lock;
        quint8 level = 0;
        Signal signal;
    };
    auto state = std::make_shared<BatteryRead>();
    const std::shared_ptr<QvBLEDevice> peer = bleDevice(device);
    const std::shared_ptr<QvBLECharacteristic> battery = peer ? peer->deviceBatteryCharacteristic() : nullptr;
    if (battery) {
        const qv::Clock::TimePoint deadline = qv::Clock::currentNow() + asDuration(kBLEWait);
        battery->readValueWithBlock([state](const QByteArray &value, const QString &error) {
            if (error.isEmpty() && !value.isEmpty()) {
                // A charge above 100 % reads as full.
                const int percent = std::min(int(quint8(value[0])), 100);
                std::lock_guard guard(state->lock);
                state->level = quint8(percent * 255 / 100);
            }
            state->signal.raise();
        });
        (void)state->signal.waitUntil(deadline);
    }
    std::lock_guard guard(state->lock);
    *level = state->level;
}

// --- commands ---------------------------------------------------------------

#define QV_QUERY(name, ...)                                                                              \
    int P::name(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply)   \
    {                                                                                                    \
        return query(platform, device, parameters, reply, Query __VA_ARGS__);                            \
    }
#define QV_WRITE(name, ...)                                                                              \
    int P::name(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)        \
    {                                                                                                    \
        return plainWrite(platform, device, parameters, Write __VA_ARGS__);                              \
    }

// clang-format off

// Device information and settings.
QV_QUERY(getDeviceCapabilitiesDescription, {0x0080, fixed(0), param(0), {.dataAt = 0, .count = 4}})
QV_QUERY(getFirmwareVersion, {0x0081, fixed(0), param(0), {.dataAt = 0, .count = 2}})
QV_QUERY(getLongFirmwareVersion, {0x0081, fixed(0), param(0), {.dataAt = 0, .count = 3}})
QV_QUERY(getTransmissionKey, {0x0082, fixed(0), param(0), {.dataAt = 0, .count = 6}})
QV_QUERY(getDevicePayloadSize, {0x0083, fixed(0), fixed(0), {.dataAt = 0, .count = 3}})
QV_QUERY(getDeviceConfigurationList, {0x0180, fixed(0), fixed(0), {.dataAt = 0, .count = 10}})
QV_QUERY(getDeviceMode, {0x0182, fixed(0), fixed(0), {.dataAt = 0, .count = 2}})
QV_QUERY(getSerialNumber, {0x0183, fixed(0), param(0), {.dataAt = 0, .count = 22}})
QV_QUERY(getDevicePollingPeriod, {0x0184, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getDeviceWakeupEvents, {0x0185, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getKeyboardLayout, {0x0186, fixed(0), fixed(0), {.dataAt = 0, .count = 2}})
QV_QUERY(getGameMode, {0x0187, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getVelmoraCloudState, {0x0188, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getPelluxInhibitLevel, {0x0189, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getDeviceAmbidextrousInfo, {0x018A, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_WRITE(setDeviceReset, {0x0101, fixed(0), param(0), {}})
QV_WRITE(setDeviceMode, {0x0102, fixed(0), fixed(0), {.from = 0, .count = 2}})
QV_WRITE(setSerialNumber, {0x0103, fixed(0), param(0), {.from = 1, .count = 22}})
QV_WRITE(setDevicePollingPeriod, {0x0104, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setDeviceWakeupEvents, {0x0105, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setKeyboardLayout, {0x0106, fixed(0), fixed(0), {.from = 0, .count = 2}})
QV_WRITE(setGameMode, {0x0107, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setVelmoraCloudState, {0x0108, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setPelluxInhibitLevel, {0x0109, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setDeviceAmbidextrousInfo, {0x010A, fixed(0), fixed(0), {.from = 0, .count = 1}})

// Flash regions.
QV_QUERY(getFlashRegionList, {0x0280, fixed(0), param(0), {.dataAt = 0, .count = 4}})
QV_QUERY(getFlashRegionType, {0x0281, fixed(0), param(0), {.custom = fillFlashRegionType}})

// Profiles.
QV_QUERY(getProfileIdList, {0x0380, fixed(0), fixed(1), {.custom = fillProfileIdList}})
QV_QUERY(getProfileState, {0x0381, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_QUERY(getActiveProfileId, {0x0382, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getProfileName, {0x0383, param(0, 1), fixed(0), {.custom = fillProfileName}})
QV_WRITE(setProfileState, {0x0301, param(0), fixed(0), {.from = 1, .count = 1}})
QV_WRITE(setActiveProfileId, {0x0302, param(0), fixed(0), {.from = 0, .count = 1}})

// Macros.
QV_QUERY(getMacroIdList, {0x0480, fixed(0), fixed(1), {.custom = fillMacroIdList}})
QV_QUERY(getMacroMinDelay, {0x0485, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 1}})
QV_WRITE(newMacro, {0x0401, fixed(0), param(0), {}})
QV_WRITE(deleteMacro, {0x0404, fixed(0), param(0), {}})
QV_WRITE(setMacroMinDelay, {0x0405, fixed(0), param(0), {.from = 1, .count = 1}})

// Power.
QV_QUERY(getBatteryList, {0x0580, fixed(0), param(0, 1), {.listLengthAt = 0}})
QV_QUERY(getBatteryCriticalLevel, {0x0582, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 1}})
QV_QUERY(getAllLEDMaxBrightnessOnBattMOde, {0x0583, fixed(0), fixed(0), {.dataAt = 0, .count = 1}})
QV_QUERY(getTimeToSleepModeOnBattMode, {0x0584, fixed(0), fixed(0), {.dataAt = 0, .count = 2, .width = 2}})
QV_QUERY(getDeviceChargingStatus, {0x0585, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 1}})
QV_WRITE(setBatteryCriticalLevel, {0x0502, fixed(0), fixed(1), {.from = 0, .count = 1}})
QV_WRITE(setAllLEDMaxBrightnessOnBattMOde, {0x0503, fixed(0), fixed(0), {.from = 0, .count = 1}})
QV_WRITE(setTimeToSleepModeOnBattMode, {0x0504, fixed(0), fixed(0), {.from = 0, .count = 2, .width = 2}})

// LEDs and lighting effects.
QV_QUERY(getLEDIdList, {0x0680, fixed(0), param(0, 1), {.listLengthAt = 0, .listLengthWidth = 2}})
QV_QUERY(getLEDType, {0x0681, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 1}})
QV_QUERY(getSingleLEDOnOff, {0x0682, fixed(1), param(1), {.targetAt = 1, .dataAt = 2, .count = 1}})
QV_QUERY(getSingleLEDEffect, {0x0683, param(1, 1), param(0), {.profileAt = 1, .targetAt = 0, .dataAt = 2, .count = 1}})
QV_QUERY(getSingleLEDRGBBrightness, {0x0684, param(1, 1), param(0), {.profileAt = 1, .targetAt = 0, .dataAt = 2, .count = 4}})
QV_QUERY(getSingleLEDBlinkingEffectParam, {0x0685, param(1, 1), param(0), {.profileAt = 1, .targetAt = 0, .dataAt = 2, .count = 2}})
QV_QUERY(getSingleLEDPulsatingEffectParam, {0x0686, param(1, 1), param(0), {.profileAt = 1, .targetAt = 0, .dataAt = 2, .count = 18, .width = 2}})
QV_QUERY(getSingleLEDTransitionTime, {0x0687, fixed(1), param(1), {.targetAt = 1, .dataAt = 2, .count = 4}})
QV_QUERY(getSingleRGBLEDMaxVal, {0x0688, param(1, 1), param(0), {.profileAt = 1, .targetAt = 0, .dataAt = 2, .count = 4}})
QV_WRITE(setSingleLEDOnOff, {0x0602, fixed(1), param(1), {.from = 2, .count = 1}})
QV_WRITE(setSingleLEDEffect, {0x0603, param(1), param(0), {.from = 2, .count = 1}})
// Devices take the blinking parameters under the effect's code.
QV_WRITE(setSingleLEDBlinkingEffectParam, {0x0603, param(1), param(0), {.from = 2, .count = 2}})
QV_WRITE(setSingleLEDRGBBrightness, {0x0604, param(1), param(0), {.from = 2, .count = 4}})
QV_WRITE(setSingleLEDPulsatingEffectParam, {0x0606, param(1), param(0), {.from = 2, .count = 18, .width = 2}})
QV_WRITE(setSingleLEDTransitionTime, {0x0607, fixed(1), param(1), {.from = 2, .count = 4}})

// Keys and buttons.
QV_QUERY(getKeyList, {0x0780, param(1, 1), param(0, 1), {.profileAt = 1, .targetAt = 0, .listLengthAt = 4}})
QV_QUERY(getSingleKeyFunc, {0x0781, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .custom = fillFunction}})
QV_QUERY(getSingleKeyDebounceTime, {0x0782, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_QUERY(getFnKeyRemap, {0x0783, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_QUERY(getFnKeyState, {0x0784, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_WRITE(setSingleKeyDebounceTime, {0x0702, param(0), fixed(0), {.from = 1, .count = 1}})
QV_WRITE(setFnKeyRemap, {0x0703, param(0), fixed(0), {.from = 1, .count = 1}})
QV_WRITE(setFnKeyState, {0x0704, param(0), fixed(0), {.from = 1, .count = 1}})
QV_QUERY(getSingleButtonFunc, {0x0881, fixed(1), param(1), {.targetAt = 1, .custom = fillFunction}})
QV_QUERY(getSingleButtonDebounceTime, {0x0882, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_WRITE(setSingleButtonDebounceTime, {0x0802, param(0), fixed(0), {.from = 1, .count = 1}})

// Sensitivity stages.
QV_QUERY(getDPIList, {0x0B80, fixed(0), fixed(0), {.listLengthAt = 0}})
QV_QUERY(getSingleDPIStageData, {0x0B81, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 2, .count = 6, .width = 2}})
QV_QUERY(getSingleDPIClassData, {0x0B82, fixed(1), fixed(0), {.dataAt = 4, .count = 30, .width = 2, .custom = fillDPIClassCount}})
QV_QUERY(getActiveDPIStage, {0x0B83, param(0, 1), fixed(0), {.dataAt = 0, .count = 1}})
// The stage values go out in the order and byte order the caller gave.
QV_WRITE(setSingleDPIStageData, {0x0B01, param(0), fixed(0), {.from = 2, .count = 6}})
QV_WRITE(setSingleDPIClassData, {0x0B02, param(0), fixed(0), {.from = 2, .count = 30, .width = 2}})
QV_WRITE(setActiveDPIStage, {0x0B03, fixed(1), fixed(0), {.from = 0, .count = 1}})

// Audio channels.
QV_QUERY(getAudioList, {0x0D80, fixed(0), param(0, 1), {.targetAt = 0, .listLengthAt = 4}})
QV_QUERY(getAllAudioChannelsState, {0x0D81, param(0, 1), fixed(0), {.profileAt = 0, .listLengthAt = 4}})
QV_QUERY(getSingleAudioChannelState, {0x0D82, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 1}})
QV_WRITE(setSingleAudioChannelState, {0x0D02, param(0), param(1), {.from = 2, .count = 1}})

// Proximity sensor.
QV_QUERY(getProximitySensorList, {0x0F80, fixed(0), param(0, 1), {.targetAt = 0, .listLengthAt = 4}})
QV_QUERY(getProximitySensorCalibration, {0x0F81, fixed(1), param(1), {.targetAt = 1, .dataAt = 4, .count = 4, .width = 2}})
QV_QUERY(getProximitySensorThreshold, {0x0F82, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 6, .width = 2}})
QV_QUERY(getProximitySensorState, {0x0F83, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 1}})
QV_QUERY(getProximitySensorHardware, {0x0F84, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 4, .width = 2}})
QV_QUERY(getProximitySensorConfig, {0x0F85, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 9}})
QV_QUERY(getProximitySensorManualCalibration, {0x0F86, fixed(1), param(1), {.targetAt = 1, .dataAt = 2, .count = 5}})
QV_QUERY(getProximitySensorAccuracy, {0x0F87, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 1}})
QV_QUERY(getProximitySensorCalibrationData, {0x0F88, fixed(1), param(1), {.targetAt = 1, .dataAt = 4, .count = 48, .width = 4}})
QV_QUERY(getProximitySensorCalibrationControl, {0x0F89, param(0, 1), param(1), {.profileAt = 0, .targetAt = 1, .dataAt = 2, .count = 2}})
QV_WRITE(setProximitySensorCalibration, {0x0F01, fixed(1), param(1), {.from = 2, .count = 2, .width = 2}})
QV_WRITE(setProximitySensorThreshold, {0x0F02, param(0), param(1), {.from = 2, .count = 6, .width = 2}})
QV_WRITE(setProximitySensorState, {0x0F03, param(0), param(1), {.from = 2, .count = 1}})
// Devices take the calibration control under the state's code.
QV_WRITE(setProximitySensorCalibrationControl, {0x0F03, param(0), param(1), {.from = 2, .count = 2}})
QV_WRITE(setProximitySensorHardware, {0x0F04, param(0), param(1), {.from = 2, .count = 4, .width = 2}})
QV_WRITE(setProximitySensorConfig, {0x0F05, param(0), param(1), {.from = 2, .count = 9}})
QV_WRITE(setProximitySensorAccuracy, {0x0F07, param(0), param(1), {.from = 2, .count = 1}})
QV_WRITE(setProximitySensorCalibrationData, {0x0F08, fixed(1), param(1), {.from = 4, .count = 48, .width = 4}})

// Lighting regions and brightness.
QV_QUERY(getPrismelRegionList, {0x1080, fixed(0), param(0, 1), {.targetAt = 0, .listLengthAt = 4}})
QV_QUERY(getPrismelRegionType, {0x1081, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 4}})
QV_QUERY(getPrismelEffectIDList, {0x1082, fixed(0), fixed(0), {.listLengthAt = 0}})
QV_QUERY(getPrismelEffect, {0x1083, param(0, 1), param(1), {.custom = fillPrismelEffect}})
QV_QUERY(getPrismelBrightness, {0x1085, param(0, 1), fixed(0), {.profileAt = 0, .dataAt = 1, .count = 1}})
QV_WRITE(setPrismelBrightness, {0x1005, param(0), fixed(0), {.from = 1, .count = 1}})

// clang-format on

#undef QV_QUERY
#undef QV_WRITE

// --- commands with their own steps ------------------------------------------

int QvPlatform3000::getProtocolVersion(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    return getFirmwareVersion(platform, device, kProtocolTarget.data(), reply);
}

int QvPlatform3000::getDongleFirmwareVersion(const QvPlatform &platform, QvDevice *device, const quint8 *,
                                             quint8 *reply)
{
    return getFirmwareVersion(platform, device, kDongleTarget.data(), reply);
}

int QvPlatform3000::getDongleLongFirmwareVersion(const QvPlatform &platform, QvDevice *device, const quint8 *,
                                                 quint8 *reply)
{
    return getLongFirmwareVersion(platform, device, kDongleTarget.data(), reply);
}

int QvPlatform3000::getDongleSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *,
                                          quint8 *reply)
{
    return getSerialNumber(platform, device, kDongleTarget.data(), reply);
}

int QvPlatform3000::setDongleSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *reply)
{
    if (!parameters)
        return R::success;
    std::array<quint8, 23> serial {};
    serial[0] = 4;
    std::memcpy(serial.data() + 1, parameters, 22);
    return setSerialNumber(platform, device, serial.data(), reply);
}

// P[0] region, P[7] and P[8] the two words of the request, u32 at P[8-11]
// the bytes wanted.
int QvPlatform3000::getFlashRegionData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                       quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!parameters || !reply)
        return R::missingBuffer;
    const std::array<quint8, 8> payload {parameters[7], 0, 0, 0, parameters[8], 0, 0, 0};
    Area area {};
    const int result = exchange(platform, device, 0x0282, 0x0282, 0, parameters[0], payload, area);
    if (result != 0)
        return result;
    const std::size_t wanted = std::min<std::size_t>(readLE(parameters + 8, 4), kReplyLength);
    std::memcpy(reply, asPlatform3000(platform).getData(area.data()), wanted);
    return R::success;
}

int QvPlatform3000::setFlashRegionData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                       quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const std::array<quint8, 8> payload {parameters[7], 0, 0, 0, parameters[8], 0, 0, 0};
    return write(platform, device, 0x0203, 0, parameters[0], payload);
}

// P[0] profile, P[1] the number of characters n, n u16 characters at P[2].
int QvPlatform3000::setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const std::size_t characters = parameters[1];
    if (2 + 2 * characters > kParameterLength)
        return R::missingBuffer;
    std::vector<quint8> payload(2 * characters);
    copyCharacters(payload.data(), parameters + 2, characters);
    return write(platform, device, 0x0303, parameters[0], 0, payload);
}

// The record: u16 macro id at R[0-1], u32 data length at R[4-7], u32 event
// count n at R[8-11], references at R[16] (n event bytes) and R[24] (n value
// bytes); the device sends (event, value) pairs. Filled whatever the
// exchange gave, with no lists unless it succeeded.
int QvPlatform3000::getMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    const quint8 target = parameters ? parameters[0] : 0;
    Area area {};
    const int result = exchange(platform, device, 0x0482, 0x0482, 0, target, {}, area);
    std::fill_n(reply, 32, quint8(0));
    if (parameters)
        std::memcpy(reply, parameters, 2);
    if (result != 0)
        return result;
    const Answer answer = answerOf(platform, area, 0, target);
    const quint32 length = std::min<quint32>(answer.length, quint32(kDataCapacity)) & ~1u;
    const quint32 events = length / 2;
    writeLE(reply + 4, length, 4);
    writeLE(reply + 8, events, 4);
    if (events > 0) {
        auto *kinds = new quint8[events]();
        auto *values = new quint8[events]();
        for (quint32 k = 0; k < events; ++k) {
            kinds[k] = answer.data[2 * k];
            values[k] = answer.data[2 * k + 1];
        }
        storeReference(reply, 16, kinds);
        storeReference(reply, 24, values);
    }
    return R::success;
}

int QvPlatform3000::getMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply)
{
    const int result = query(platform, device, parameters, reply,
                             Query {0x0483, fixed(0), param(0), {.custom = fillMacroName}});
    if (result == R::success) {
        reply[0] = parameters ? parameters[0] : 0;
        reply[1] = 0;
    }
    return result;
}

// P[0] macro, P[1] the event count n, references at P[8] (n event bytes)
// and P[16] (n value bytes).
int QvPlatform3000::setMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const std::size_t events = parameters[1];
    const quint8 *kinds = reference(parameters, 8);
    const quint8 *values = reference(parameters, 16);
    if (events > 0 && (!kinds || !values))
        return R::missingBuffer;
    std::vector<quint8> payload(2 * events);
    for (std::size_t k = 0; k < events; ++k) {
        payload[2 * k] = kinds[k];
        payload[2 * k + 1] = values[k];
    }
    return write(platform, device, 0x0402, 0, parameters[0], payload);
}

// P[0] macro, P[2] the number of characters n, n u16 characters at P[4].
int QvPlatform3000::setMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const std::size_t characters = parameters[2];
    if (4 + 2 * characters > kParameterLength)
        return R::missingBuffer;
    std::vector<quint8> payload(2 * characters);
    copyCharacters(payload.data(), parameters + 4, characters);
    return write(platform, device, 0x0403, 0, parameters[0], payload);
}

int QvPlatform3000::getBatteryLevel(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                    quint8 *reply)
{
    if (device && reply && device->isBLEDevice()) {
        asPlatform3000(platform).getBatteryStatusUsingDevice(device, reply + 1);
        return R::success;
    }
    return query(platform, device, parameters, reply,
                 Query {0x0581, fixed(0), param(0), {.targetAt = 0, .dataAt = 1, .count = 1}});
}

int QvPlatform3000::setBatteryLevel(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *)
{
    return device ? R::success : R::noPlatform;
}

int QvPlatform3000::setDeviceChargingStatus(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *)
{
    return device ? R::success : R::noPlatform;
}

int QvPlatform3000::setSingleRGBLEDMaxVal(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const std::array<quint8, 4> payload {parameters[2], parameters[2], parameters[2], parameters[2]};
    return write(platform, device, 0x0608, parameters[1], parameters[0], payload);
}

// P[0] effect, P[1] colour mode, P[3] duration, P[6-8] and P[9-11] the two
// colours. The transaction id is that of the on/off command.
int QvPlatform3000::setKBLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const quint8 effect = parameters[0];
    const quint8 *first = parameters + 6;
    const quint8 *second = parameters + 9;
    std::vector<quint8> payload;
    switch (effect) {
    case 0:
    case 4:
    case 7:
        payload = {effect};
        break;
    case 2:
        payload = {2, parameters[3], first[0], first[1], first[2]};
        break;
    case 3:
        if (parameters[1] == 3)
            payload = {3, 3};
        else if (second[0] != 0 || second[1] != 0 || second[2] != 0)
            payload = {3, 2, first[0], first[1], first[2], second[0], second[1], second[2]};
        else
            payload = {3, 1, first[0], first[1], first[2]};
        break;
    case 6:
        payload = {6, first[0], first[1], first[2]};
        break;
    default:
        return R::success;
    }
    return write(platform, device, 0x060A, 1, 1, payload, 0x0602);
}

int QvPlatform3000::setPrismelEffect(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    std::array<quint8, 10> payload {};
    payload[0] = parameters[2];
    payload[1] = parameters[1];
    std::memcpy(payload.data() + 2, parameters + 3, 8);
    return write(platform, device, 0x060A, parameters[0], parameters[1], payload);
}

int QvPlatform3000::setSingleKeyFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    return functionWrite(platform, device, parameters, 0x0701, parameters[0]);
}

int QvPlatform3000::setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    return functionWrite(platform, device, parameters, 0x0801, 1);
}

// P[0] profile, u32 n at P[4-7], a reference at P[8] to the n bytes.
int QvPlatform3000::setAllAudioChannelsState(const QvPlatform &platform, QvDevice *device,
                                             const quint8 *parameters, quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    const quint32 size = readLE(parameters + 4, 4);
    const quint8 *states = reference(parameters, 8);
    if (size > kMaxDataSize || (size > 0 && !states))
        return R::missingBuffer;
    return write(platform, device, 0x0D01, parameters[0], 0, std::span<const quint8>(states, size));
}

// P[0] profile, P[1] row, P[2] first and P[3] last column, red at P[4],
// green at P[26], blue at P[48], one slot per column. The row goes out
// whole: 3 bytes and three colour bytes for each of up to 22 columns.
int QvPlatform3000::setCustomRowRGBColor(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                         quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    constexpr int kColumns = 22;
    std::array<quint8, 3 + 3 * kColumns> payload {};
    payload[0] = parameters[1];
    payload[1] = parameters[2];
    payload[2] = parameters[3];
    const int columns = std::clamp(int(parameters[3]) - int(parameters[2]) + 1, 0, kColumns);
    for (int k = 0; k < columns; ++k) {
        payload[std::size_t(3 + 3 * k)] = parameters[4 + k];
        payload[std::size_t(4 + 3 * k)] = parameters[26 + k];
        payload[std::size_t(5 + 3 * k)] = parameters[48 + k];
    }
    return write(platform, device, 0x1004, parameters[0], 0, payload);
}

int QvPlatform3000::clearCustomRowRGBColor(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                           quint8 *)
{
    if (const int checked = checkWrite(device, parameters))
        return checked;
    constexpr std::array<quint8, 3> kClear {0xFE, 0xFE, 0xFE};
    return write(platform, device, 0x1004, parameters[0], 0, kClear);
}

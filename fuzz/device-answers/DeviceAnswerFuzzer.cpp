// Fuzzes the device answers of every protocol platform. The input:
//   u8 platform   index into the platform registry's rows
//   u8 method     index into the platform methods (none on the class: done)
//   u8 n, n bytes the first parameter bytes (the rest of the 256 are zero)
//   answers       the device's answers, one read each (ScriptedAnswerLink)
// The method runs against a device attached over the scripted link, as the
// command queue runs it; its result and reply then travel as the queue
// sends them (a reply record in a CommandReplyNotification) and are read
// back. The answer is one of the result codes, and the notification carries
// the record unchanged.
#include "fuzz/device-answers/ScriptedAnswerLink.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvMacroDataHandles.h"
#include "engine/devices/QvPlatform.h"
#include "engine/devices/QvPlatformMethod.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/QvPlatform3000.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr quint16 kProductID = 0x0F0F;
constexpr char kReplyName[] = "FuzzCommandReply";

struct Bench
{
    std::unique_ptr<QCoreApplication> app;
    std::shared_ptr<ScriptedAnswerLink> link = std::make_shared<ScriptedAnswerLink>();
    // One attached device per platform number, made when first needed.
    std::array<std::unique_ptr<QvSimulatedProduct>, 32> products;
    std::optional<CommandReplyNotification> delivered;
};

Bench &bench()
{
    static Bench *instance = new Bench; // lives until exit
    return *instance;
}

// The macro upload's descriptor carries the addresses of its event arrays,
// which the engine makes (new[]) and the command takes over: the harness
// makes them from the parameter bytes after the descriptor.
void giveMacroArrays(std::array<quint8, CommandRecord::kBufferSize> &parameters)
{
    if (QvMacroDataHandles::handleOf(parameters.data()))
        return;
    MacroTransferBlock block;
    std::memcpy(&block, parameters.data(), sizeof block);
    constexpr std::size_t kSpare = CommandRecord::kBufferSize - sizeof block;
    block.eventCount %= 65;
    block.kinds = block.eventCount ? new quint8[block.eventCount] : nullptr;
    block.values = block.eventCount ? new qint32[block.eventCount] : nullptr;
    for (quint32 i = 0; i < block.eventCount; ++i) {
        block.kinds[i] = parameters[sizeof block + i % kSpare];
        block.values[i] = qint32(quint32(parameters[sizeof block + (i * 3 + 1) % kSpare]) << (i % 4 * 8));
    }
    std::memcpy(parameters.data(), &block, sizeof block);
}

// The macro download answers arrays of its own (new[]) for the caller.
void takeMacroArrays(const std::array<quint8, CommandRecord::kBufferSize> &reply)
{
    MacroTransferBlock block;
    std::memcpy(&block, reply.data(), sizeof block);
    delete[] block.kinds;
    delete[] block.values;
}

// The 0x3000 platform's writes of event lists and channel states take
// references (addresses) to arrays the engine owns; the harness makes them
// from the parameter bytes and frees them after the command. Its macro read
// answers arrays of its own (new[]) for the caller.
struct References
{
    std::vector<std::unique_ptr<quint8[]>> owned;

    quint8 *make(const std::array<quint8, CommandRecord::kBufferSize> &parameters, std::size_t count)
    {
        owned.push_back(std::make_unique<quint8[]>(count ? count : 1));
        for (std::size_t i = 0; i < count; ++i)
            owned.back()[i] = parameters[32 + (i * 7) % (CommandRecord::kBufferSize - 32)];
        return owned.back().get();
    }
};

void storeAddress(std::array<quint8, CommandRecord::kBufferSize> &parameters, std::size_t at, const quint8 *address)
{
    std::memcpy(parameters.data() + at, &address, sizeof address);
}

void give3000References(QvPlatformMethod method, std::array<quint8, CommandRecord::kBufferSize> &parameters,
                        References &references)
{
    if (method == QvPlatformMethod::setMacroData) {
        const std::size_t events = parameters[1];
        storeAddress(parameters, 8, references.make(parameters, events));
        storeAddress(parameters, 16, references.make(parameters, events));
    } else if (method == QvPlatformMethod::setAllAudioChannelsState) {
        // Sizes past the platform's limit are refused before the reference
        // is read; below it the array has that size.
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size |= quint32(parameters[4 + i]) << (8 * i);
        storeAddress(parameters, 8, references.make(parameters, std::min<quint32>(size, 4096)));
        if (size > 4096)
            parameters[7] = 0xFF;
    }
}

// A result code, or a status byte of the device passed on by a method.
bool knownResult(int result)
{
    return result >= 0 && result <= 255;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    Bench &b = bench();
    b.app = std::make_unique<QCoreApplication>(*argc, *argv);
    qv::NotificationCenter::defaultCenter().addObserver(QLatin1String(kReplyName), [](const qv::Notification &n) {
        bench().delivered = CommandReplyNotification::from(n);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const auto rows = QvPlatformRegistry::rows();
    const std::size_t rowIndex = data[0] % rows.size();
    const QvPlatformRegistry::Row &row = rows[rowIndex];
    const QvPlatform *platform = QvPlatformRegistry::platformClass(row.platform);
    const auto method = QvPlatformMethod(data[1] % kQvPlatformMethodCount);
    const QvPlatform::Command command = platform ? platform->command(method) : nullptr;
    if (!command)
        return 0;
    const std::size_t paramCount = std::min<std::size_t>(data[2], size - 3);
    std::array<quint8, CommandRecord::kBufferSize> parameters {};
    std::copy_n(data + 3, paramCount, parameters.begin());
    const std::size_t answersAt = 3 + paramCount;
    // The 0x2560 generation and those derived from it.
    const bool macroFamily = dynamic_cast<const QvPlatform2560 *>(platform) != nullptr;
    if (macroFamily && method == QvPlatformMethod::setMacroData)
        giveMacroArrays(parameters);
    const bool platform3000 = dynamic_cast<const QvPlatform3000 *>(platform) != nullptr;
    References references;
    if (platform3000)
        give3000References(method, parameters, references);

    Bench &b = bench();
    std::unique_ptr<QvSimulatedProduct> &product = b.products.at(rowIndex);
    if (!product)
        product = std::make_unique<QvSimulatedProduct>(b.link, kProductID, row.platform);
    if (!product->device())
        std::abort();
    b.link->setScript(QByteArray(reinterpret_cast<const char *>(data + answersAt), qsizetype(size - answersAt)));

    std::array<quint8, CommandRecord::kBufferSize> reply {};
    const int result = command(*platform, product->device(), parameters.data(), reply.data());
    if (!knownResult(result))
        std::abort();
    if (macroFamily && method == QvPlatformMethod::getMacroData)
        takeMacroArrays(reply);

    // As the command queue answers: the reply record in a notification.
    CommandRecord record;
    record.setPlatform(row.platform);
    record.setCommand(quint16(data[1]));
    record.setReplyName(kReplyName);
    record.setParameters(QByteArrayView(reinterpret_cast<const char *>(parameters.data()), qsizetype(paramCount)));
    const CommandRecord answer = record.replyRecord(result == QvCommandResult::success, reply);
    CommandReplyNotification notification;
    notification.name = record.replyName();
    notification.status = result;
    notification.reply = answer;
    notification.pid = kProductID;
    b.delivered.reset();
    notification.post();
    if (!b.delivered || b.delivered->status != result || b.delivered->pid != kProductID
        || b.delivered->reply.toData() != answer.toData() || b.delivered->reply.platform() != row.platform)
        std::abort();
    // As the command queue does once the reply is out: the copies the method
    // made for its caller go.
    platform->releaseReply(method, reply.data());
    return 0;
}

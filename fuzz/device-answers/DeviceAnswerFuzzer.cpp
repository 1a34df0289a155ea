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
#include "engine/devices/QvPlatform.h"
#include "engine/devices/QvPlatformMethod.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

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
    return 0;
}

// Fuzzes a device manager's reading of its commands' answers. The input:
//   u8 platform     index into the platform registry's rows
//   u8 class, u16   the command class and code (big-endian)
//   u8 n, n bytes   the first parameter bytes
//   answers         the device's answers, one read each (ScriptedAnswerLink)
// The command record, named "CommandReply" as the manager's own, runs on the
// product queue against the manager's device; the manager decodes what the
// queue announces. Nothing may crash or hang, and the manager keeps its
// device.
#include "fuzz/device-answers/ScriptedAnswerLink.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "testing/manager-sim/QvManagerSim.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Bench
{
    std::unique_ptr<QCoreApplication> app;
    std::shared_ptr<ScriptedAnswerLink> link = std::make_shared<ScriptedAnswerLink>();
    std::unique_ptr<QvManagerSim> sim;
};

Bench &bench()
{
    static Bench *instance = new Bench; // lives until exit
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench &b = bench();
    b.app = std::make_unique<QCoreApplication>(*argc, *argv);
    b.sim = std::make_unique<QvManagerSim>(QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")), true,
                                           b.link);
    if (!b.sim->start())
        std::abort();
    b.sim->attach();
    b.sim->drain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    Bench &b = bench();
    const auto rows = QvPlatformRegistry::rows();
    const QvPlatformRegistry::Row &row = rows[data[0] % rows.size()];
    const std::size_t paramCount = std::min<std::size_t>(data[4], size - 5);

    CommandRecord record;
    record.setPlatform(row.platform);
    record.setCommandClass(data[1]);
    record.setCommand(quint16((data[2] << 8) | data[3]));
    record.setAttempts(1);
    record.setReplyName("CommandReply");
    record.setParameters(QByteArrayView(reinterpret_cast<const char *>(data + 5), qsizetype(paramCount)));
    const std::size_t answersAt = 5 + paramCount;
    b.link->setScript(QByteArray(reinterpret_cast<const char *>(data + answersAt), qsizetype(size - answersAt)));

    QvDevice *device = b.sim->device();
    if (!device)
        std::abort();
    QvCommandQueue::executeCommandToDevice(device, record.toData());
    b.sim->drain();
    QCoreApplication::processEvents();
    if (b.sim->device() != device)
        std::abort();
    return 0;
}

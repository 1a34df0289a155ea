// The engine program with recording stand-ins for the device managers, the
// command queue and the event parser, for tests that run the engine as a
// process of its own. Everything else is the engine's own: the updater wait
// on the session bus, the port, the plug-in scan, the termination sweep.
//   QV_ENGINE_HARNESS_JOURNAL   file that receives the recorded calls
//   QV_ENGINE_HARNESS_ATTACHED  product ids whose devices count as attached
//                               (comma-separated decimal)
#include "engine/core/QvDeviceEngineRunner.h"
#include "testing/engine-fakes/QvRecordingCommandQueue.h"
#include "testing/engine-fakes/QvRecordingDeviceManager.h"
#include "testing/engine-fakes/QvRecordingEventParser.h"

#include <QCoreApplication>
#include <QSet>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QvDeviceEngineHarness"));

    const QString journalPath = qEnvironmentVariable("QV_ENGINE_HARNESS_JOURNAL");
    auto journal = journalPath.isEmpty() ? std::make_shared<QvRecordingJournal>()
                                         : std::make_shared<QvRecordingJournal>(journalPath);
    QSet<int> attached;
    for (const QString &id : qEnvironmentVariable("QV_ENGINE_HARNESS_ATTACHED").split(u',', Qt::SkipEmptyParts))
        attached.insert(id.trimmed().toInt());

    QvCoreEngineServices services = QvCoreEngineServices::production();
    services.deviceManagerFactory = QvRecordingDeviceManager::factory(journal, [attached](QvRecordingDeviceManager &m) {
        m.recordingDevice()._attached = attached.contains(m.recordingDevice().productID());
    });
    services.commandQueue = std::make_shared<QvRecordingCommandQueue>(journal);
    services.eventParser = std::make_shared<QvRecordingEventParser>(journal);
    return QvDeviceEngineRunner::run(std::move(services));
}

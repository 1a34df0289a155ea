#pragma once
// A manager over the manager-sim whose pushes and own-port requests are
// written down in order, whose battery messages are recorded, whose
// inter-device lookups the test answers, and (when asked) with the tests'
// on-the-fly plug-in installed for its product.

#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/QvOTFPluginBundle.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/manager-sim/QvManagerSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <mutex>

namespace events_test {

using namespace std::chrono_literals;

// Records the battery messages (and still shows them).
class EventsManager final : public QvProductDeviceManager
{
public:
    using QvProductDeviceManager::QvProductDeviceManager;
    void showBatteryNotification(int type, const QString &product) override
    {
        messages.append(QStringLiteral("%1 %2").arg(type).arg(product));
        QvProductDeviceManager::showBatteryNotification(type, product);
    }
    QStringList messages;
};

struct Sent
{
    QString port;
    qint32 id = 0;
    QVariantMap payload;
};

inline QVariantMap withDeviceSetting(QVariantMap settings, const QString &key, const QVariant &value)
{
    QVariantMap defaults = settings.value(QStringLiteral("Default Settings")).toMap();
    QVariantMap device = defaults.value(QStringLiteral("DeviceSettings")).toMap();
    device.insert(key, value);
    defaults.insert(QStringLiteral("DeviceSettings"), device);
    settings.insert(QStringLiteral("Default Settings"), defaults);
    return settings;
}

inline QVariantMap withPlatform(QVariantMap settings, int platform)
{
    QVariantMap configuration = settings.value(QStringLiteral("Device Configuration")).toMap();
    configuration.insert(QStringLiteral("Platform Used"), platform);
    settings.insert(QStringLiteral("Device Configuration"), configuration);
    return settings;
}

inline QVariantMap keyboard()
{
    return QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"));
}

// The tests' on-the-fly plug-in as the product's bundle, in the current
// path roots.
inline bool installTestPlugin(const QString &productName)
{
    const QString path = QvOTFPluginBundle::bundlePath(productName);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile::remove(path);
    return QFile::copy(QStringLiteral(QV_TEST_OTF_PLUGIN), path)
           && ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

inline QObject *pluginOf(const QvDevice *device)
{
    return device ? dynamic_cast<QObject *>(device->otfPlugin()) : nullptr;
}

struct EventsSim
{
    // Before the harness: the manager may still send while it ends.
    mutable std::mutex lock;
    QList<Sent> sent;
    bool pluginInstalled = false;
    // What an inter-device key's "device" finds.
    std::function<QvDeviceManager *(int productId)> lookup;
    QvManagerSim sim;
    EventsManager *manager = nullptr;

    explicit EventsSim(const QVariantMap &settings, const QString &pluginName = {})
        : sim(settings)
    {
        if (!pluginName.isEmpty())
            pluginInstalled = installTestPlugin(pluginName);
        sim.makeManager = [this](QvDeviceManagerServices services, bool isWired) {
            services.sendToPort = [this](const QString &port, const QByteArray &data, qint32 id) {
                std::lock_guard guard(lock);
                sent.append({port, id, QvCoreUtility::convertDataToDictionary(data).toMap()});
            };
            services.deviceManagerWithPID = [this](int productId) { return lookup ? lookup(productId) : nullptr; };
            auto made = std::make_unique<EventsManager>(services, nullptr, isWired);
            manager = made.get();
            return made;
        };
    }

    // Starts, brings the link up and forgets what the link-up sent.
    bool start()
    {
        if (!sim.start())
            return false;
        sim.attach();
        sim.drain();
        settle();
        clear();
        return true;
    }
    void clear()
    {
        {
            std::lock_guard guard(lock);
            sent.clear();
        }
        sim.commands().clear();
        manager->messages.clear();
    }
    // Runs what the timers and the main queue have due.
    void settle()
    {
        qv::MainQueueTimer::waitUntilIdle();
        QCoreApplication::processEvents();
        sim.drain();
    }
    void advance(std::chrono::seconds seconds)
    {
        sim.clock().advance(seconds);
        settle();
    }
    QList<Sent> sentTo(const char *port) const
    {
        std::lock_guard guard(lock);
        QList<Sent> out;
        for (const Sent &message : sent) {
            if (message.port == QLatin1String(port))
                out.append(message);
        }
        return out;
    }
    QList<Sent> requests() const { return sentTo(EnginePortNames::kEngine); }
    QList<Sent> pushes() const { return sentTo(EnginePortNames::kConfiguratorReply); }
    static QList<qint32> ids(const QList<Sent> &messages)
    {
        QList<qint32> out;
        for (const Sent &message : messages)
            out.append(message.id);
        return out;
    }
    QStringList pluginCalls() const
    {
        const QObject *plugin = pluginOf(sim.device());
        return plugin ? plugin->property("calls").toStringList() : QStringList();
    }
    void clearPluginCalls() const
    {
        if (QObject *plugin = pluginOf(sim.device()))
            plugin->setProperty("calls", QStringList());
    }
    QVariant device() const { return QvSettingArguments::deviceValue(sim.device()); }
};

} // namespace events_test

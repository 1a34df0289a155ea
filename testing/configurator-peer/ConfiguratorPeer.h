#pragma once
// A stand-in for the configurator on the message ports. It serves the reply
// port on a thread of its own, reads it with ConfiguratorReplyReader and
// records every delivered message, marking those the configurator would
// accept: ids 56, 62 and 68 always, others only when their "ProductID" (a
// number or decimal text) is the loaded product's. It also sends requests
// the way the configurator does. Thread-safe.

#include "engine/core/EnginePortNames.h"
#include "testing/configurator-peer/ConfiguratorReplyReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

class QEventLoop;
class QThread;

class ConfiguratorPeer
{
public:
    struct Received
    {
        qint32 messageId = 0;
        QVariantMap payload;
        bool isDictionary = false;
        bool accepted = false;
    };

    explicit ConfiguratorPeer(const QString &portName = QLatin1String(EnginePortNames::kConfiguratorReply));
    ~ConfiguratorPeer();
    ConfiguratorPeer(const ConfiguratorPeer &) = delete;
    ConfiguratorPeer &operator=(const ConfiguratorPeer &) = delete;

    [[nodiscard]] bool start();
    void stop();
    QString portName() const { return m_portName; }

    // The product whose plug-in is loaded; none accepts only 56, 62 and 68.
    void setLoadedProductId(std::optional<int> productId);

    QList<Received> received() const;
    QList<Received> accepted() const;
    QStringList violations() const;
    int chunkCount() const;
    void clear();
    // Waits until at least count messages were delivered; keeps the main
    // thread's events running meanwhile when called there.
    bool waitForMessages(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The configurator's request sender: encodes the request, cuts it into
    // 32768-byte chunks with flags 2, 1, 0 and sends each as a request that
    // waits up to 5.0 s for the port's answer, stopping when the port is
    // missing or becomes invalid. Always -50, as the configurator answers.
    static int sendRequestToRemotePort(const QVariantMap &request, qint32 messageId,
                                       const QString &portName = QLatin1String(EnginePortNames::kEngine));

private:
    void serve(std::promise<bool> *opened);
    void onChunk(qint32 messageId, const QByteArray &bytes);
    bool accepts(qint32 messageId, const QVariantMap &payload) const;

    const QString m_portName;
    std::unique_ptr<QThread> m_thread;
    QEventLoop *m_loop = nullptr; // guarded by m_lock

    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived;
    ConfiguratorReplyReader m_reader;
    QList<Received> m_received;
    std::optional<int> m_loadedProductId;
};

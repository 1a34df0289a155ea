#pragma once
// A stand-in for the engine on the message ports. It serves the engine's
// port on a thread of its own (as the configurator serves its reply port)
// and records every chunk that arrives (id, flag, slice size, when its
// handling started and ended) and every message the chunks make up; each chunk can be held for a while before the port
// answers. It also sends replies to the configurator's port as the engine
// does: one-way chunk messages. Thread-safe.

#include "engine/core/EngineMessageAssembler.h"
#include "engine/core/EnginePortNames.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class QvConfiguratorReplyPort;

class QvEnginePortRecorder
{
public:
    using Clock = std::chrono::steady_clock;

    struct Chunk
    {
        qint32 messageId = 0;
        std::optional<qint64> flag;
        qsizetype sliceSize = 0;
        bool wantsAnswer = false; // always true through sendRequest
        Clock::time_point started;
        Clock::time_point finished;
    };
    struct Message
    {
        qint32 messageId = 0;
        QVariantMap dictionary;
    };

    explicit QvEnginePortRecorder(const QString &portName = QLatin1String(EnginePortNames::kEngine));
    ~QvEnginePortRecorder();
    QvEnginePortRecorder(const QvEnginePortRecorder &) = delete;
    QvEnginePortRecorder &operator=(const QvEnginePortRecorder &) = delete;

    [[nodiscard]] bool start();
    void stop();

    // How long the port holds each chunk before it answers.
    void setHoldTime(std::chrono::milliseconds hold);

    QList<Chunk> chunks() const;
    QList<Message> messages() const;
    void clear();
    // Waits (running the calling thread's events) for that many messages.
    bool waitForMessages(int count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // The engine's way of replying: the dictionary as chunks, each sent
    // one-way to the port. False when the port is not served.
    static bool sendReply(qint32 messageId, const QVariantMap &reply,
                          const QString &portName = QLatin1String(EnginePortNames::kConfiguratorReply));
    // Several replies in order over one connection.
    static bool sendReplies(const QList<std::pair<qint32, QVariantMap>> &replies,
                            const QString &portName = QLatin1String(EnginePortNames::kConfiguratorReply));
    // Chunk messages as given (id, chunk bytes), in order over one connection.
    static bool sendChunks(const QList<std::pair<qint32, QByteArray>> &chunks,
                           const QString &portName = QLatin1String(EnginePortNames::kConfiguratorReply));

private:
    void onChunk(qint32 messageId, const QByteArray &bytes);

    const QString m_portName;
    std::unique_ptr<QvConfiguratorReplyPort> m_port;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_arrived;
    std::chrono::milliseconds m_hold {0};
    EngineMessageAssembler m_assembler;
    QList<Chunk> m_chunks;
    QList<Message> m_messages;
};

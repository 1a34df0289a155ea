#pragma once
// Sends one request dictionary to the engine's port: looks the port up
// anew (so a restarted engine is reached without reconnecting), encodes
// the dictionary as a binary property list, cuts it into the engine's
// chunks (flags 2, 1, ..., 0) and sends each as a request that waits for
// the port's empty answer. Nothing is reported: an engine that does not
// serve its port drops the request, and a chunk that fails does not stop
// the ones after it. Blocks the calling thread (at most 5 s + 5 s a chunk).

#include <QString>
#include <QVariantMap>

#include <chrono>

class QvEngineRequestSender
{
public:
    static constexpr std::chrono::milliseconds kSendTimeout {5000};
    static constexpr std::chrono::milliseconds kAnswerTimeout {5000};

    static void sendRequestToRemotePort(const QVariantMap &request, qint32 messageId, const QString &portName);
};

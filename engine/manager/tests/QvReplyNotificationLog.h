#pragma once
// Writes down the distributed notifications of one name that an action
// causes: after the action it posts a marker of its own under the same name
// and gives what arrived before the marker (the bus keeps one sender's
// order). Only this process's posts count. It observes for its whole life
// and is ready once a first marker came back. Main thread, with a session
// bus.

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

class QvReplyNotificationLog
{
public:
    static constexpr char kMarkerKey[] = "QvReplyNotificationLogMarker";

    explicit QvReplyNotificationLog(const QString &name)
        : _name(name)
    {
        auto &center = qv::DistributedNotificationCenter::defaultCenter();
        _observer = center.addObserver(name, [this, own = center.uniqueName()](const qv::Notification &notification) {
            // Test processes in parallel share the bus and the products' ids.
            if (notification.sender != own)
                return;
            const QVariant marker = notification.userInfo.value(QLatin1String(kMarkerKey));
            if (marker.isValid())
                _lastMarker = marker.toInt();
            else
                _received.append(notification.userInfo);
        });
        // The bus may route the name only a moment after the observer came.
        for (int attempt = 0; _observer != 0 && !_ready && attempt < 20; ++attempt)
            _ready = mark(500);
    }
    ~QvReplyNotificationLog() { qv::DistributedNotificationCenter::defaultCenter().removeObserver(_observer); }
    QvReplyNotificationLog(const QvReplyNotificationLog &) = delete;
    QvReplyNotificationLog &operator=(const QvReplyNotificationLog &) = delete;

    // False without a session bus.
    [[nodiscard]] bool ready() const { return _ready; }

    // What the action posted; nothing when the marker never came.
    std::optional<QList<QVariantMap>> during(const std::function<void()> &action)
    {
        _received.clear();
        action();
        if (!mark(10000))
            return std::nullopt;
        return _received;
    }

    // The "MessageID"s of what the action posted; a lost marker fails the
    // test.
    QList<int> messageIDsDuring(const std::function<void()> &action)
    {
        const std::optional<QList<QVariantMap>> posts = during(action);
        if (!posts)
            ADD_FAILURE() << "the marker of " << _name.toStdString() << " never came";
        QList<int> ids;
        for (const QVariantMap &post : posts.value_or(QList<QVariantMap>()))
            ids.append(post.value(QStringLiteral("MessageID")).toInt());
        return ids;
    }

private:
    bool mark(int milliseconds)
    {
        const int marker = ++_markers;
        if (!qv::DistributedNotificationCenter::defaultCenter().post(_name, QString(),
                                                                     {{QLatin1String(kMarkerKey), marker}}))
            return false;
        QDeadlineTimer deadline(milliseconds);
        while (_lastMarker != marker && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return _lastMarker == marker;
    }

    QString _name;
    qv::ObserverId _observer = 0;
    bool _ready = false;
    int _markers = 0;
    int _lastMarker = 0;
    QList<QVariantMap> _received;
};

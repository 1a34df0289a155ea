#pragma once
// The one transport of every cloud request: an HTTPS POST through the
// process's QNetworkAccessManager on the main thread, to the host of the
// settings. Certificates are checked as Qt does by default (system CAs,
// peer and host name), with the settings' extra CA trusted too; redirects
// never go to a less safe scheme. send() may be called from any thread;
// the connection is created, and its delegate called, on the main thread.
// fetch() runs a GET to its end on the calling thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvConnectionDelegate.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace qv::sdk {

class QvCloudTransport
{
public:
    static constexpr std::chrono::milliseconds kTransferTimeout {90000};

    struct Request
    {
        QvCloudOperations::Host host = QvCloudOperations::Host::API;
        QString path;
        QByteArray body;
        QByteArray contentType;
        QByteArray userAgent;  // empty: none
        QList<QPair<QByteArray, QByteArray>> headers;  // further headers
    };

    // What a synchronous fetch gave: the body of a 2xx answer, or why there
    // is none.
    struct Fetched
    {
        std::optional<QByteArray> body;
        QString error;
    };

    // Posts the request; the delegate hears of it unless it is gone by then.
    static void send(Request request, std::weak_ptr<QvConnectionDelegate> delegate);

    // Fetches a whole document by GET on the calling thread, which must not
    // be the main thread (the parse queue): https URLs only, with the same
    // certificate rules, redirects and time-out as the posts.
    [[nodiscard]] static Fetched fetch(const QString &url);

    // The time a transfer may take, kTransferTimeout unless a test shortens it.
    static void setTransferTimeout(std::chrono::milliseconds timeout);
    [[nodiscard]] static std::chrono::milliseconds transferTimeout();
};

} // namespace qv::sdk

#pragma once
// The one transport of every cloud request: an HTTPS POST through the
// process's QNetworkAccessManager on the main thread, to the host of the
// settings. Certificates are checked as Qt does by default (system CAs,
// peer and host name), with the settings' extra CA trusted too; redirects
// never go to a less safe scheme. send() may be called from any thread;
// the connection is created, and its delegate called, on the main thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvConnectionDelegate.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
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

    // Posts the request; the delegate hears of it unless it is gone by then.
    static void send(Request request, std::weak_ptr<QvConnectionDelegate> delegate);

    // The certificate rules of every cloud transfer: the system's CAs and
    // the settings' extra CA; nothing (and the reason) when that CA file
    // holds no certificate.
    [[nodiscard]] static std::optional<QSslConfiguration> sslConfiguration(QString *error);

    // The time a transfer may take, kTransferTimeout unless a test shortens it.
    static void setTransferTimeout(std::chrono::milliseconds timeout);
    [[nodiscard]] static std::chrono::milliseconds transferTimeout();
};

} // namespace qv::sdk

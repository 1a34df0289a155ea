#pragma once
// Runs the test cloud service for a test: makes the run's certificates with
// make-test-ca in a temporary folder, starts qv-cloud-server there and reads
// back its port, its request log and the CA that clients are given. Owned
// by the test's thread; the service stops when the object goes.

#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace qv::cloudserver {

class CloudServerProcess
{
public:
    // The certificate the service presents: the one the run's CA signed, or
    // the unrelated self-signed one.
    enum class Certificate { SignedByTestCA, Unrelated };

    CloudServerProcess();
    ~CloudServerProcess();
    CloudServerProcess(const CloudServerProcess &) = delete;
    CloudServerProcess &operator=(const CloudServerProcess &) = delete;

    // Starts the service, with the seed (JSON text) when one is given; the
    // error text, or nothing once it listens.
    [[nodiscard]] std::optional<QString> start(const QByteArray &seed = {},
                                               Certificate certificate = Certificate::SignedByTestCA);
    void stop();

    [[nodiscard]] quint16 port() const { return _port; }
    [[nodiscard]] QUrl url(const QString &path) const;
    [[nodiscard]] QString caPath() const;
    // The public half (PEM) of the key that signs the component files.
    [[nodiscard]] QString signingPublicKeyPath() const;
    [[nodiscard]] QList<QSslCertificate> caCertificates() const;
    // A settings request of a signed-in account sent straight to the service
    // (by route: "/1/setting/put", "/1/setting/delete"), with the item's data
    // and save time where given; the answer's Errno, or the whole answer
    // when it has none. Waits at most 20 s on the caller's event loop.
    [[nodiscard]] QString sendSetting(const QString &route, const QString &userID, const QString &token,
                                      const QString &name, const QString &path, const QString &data = {},
                                      std::optional<qint64> saved = {}) const;
    // The service's component list of a product ("/componentlist/<id>.xml"):
    // each module's fields by the module's name; empty without an answer.
    [[nodiscard]] QVariantMap componentList(int productId) const;
    // The request log, one object a request, in the order received.
    [[nodiscard]] QList<QJsonObject> logEntries() const;
    [[nodiscard]] QString folder() const { return _folder.path(); }

private:
    // Sends the request (a POST with the body when given, else a GET) with the
    // run's CA and waits at most 20 s on the caller's event loop: the answer's
    // bytes, or nothing when none came.
    [[nodiscard]] std::optional<QByteArray> exchange(QNetworkRequest request,
                                                     const std::optional<QByteArray> &body = {}) const;

    QTemporaryDir _folder;
    std::unique_ptr<QProcess> _process;
    quint16 _port = 0;
};

} // namespace qv::cloudserver

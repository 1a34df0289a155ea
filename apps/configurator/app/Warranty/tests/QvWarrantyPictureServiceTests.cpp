// The warranty window's pictures over HTTPS: a small local service with
// the run's test CA (make-test-ca) serves one product picture.

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/Warranty/QvWarrantyProductImages.h"
#include "platform/foundation/UserDefaults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class PictureServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char *variable : {"QV_PREFERENCES_DIR", "QV_TMP_DIR"}) {
            saved.append({variable, qgetenv(variable)});
            const QString folder = root.filePath(QLatin1String(variable));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, QFile::encodeName(folder));
        }
        const QString certificates = root.filePath(QStringLiteral("certificates"));
        QProcess makeCA;
        makeCA.start(QStringLiteral(QV_MAKE_TEST_CA), {certificates});
        ASSERT_TRUE(makeCA.waitForFinished(60000) && makeCA.exitCode() == 0)
            << makeCA.readAllStandardError().toStdString();
        caPath = certificates + QStringLiteral("/ca.pem");

        QFile certificate(certificates + QStringLiteral("/server.pem"));
        QFile key(certificates + QStringLiteral("/server.key"));
        ASSERT_TRUE(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificateChain(QSslCertificate::fromData(certificate.readAll(), QSsl::Pem));
        ssl.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        server.setSslConfiguration(ssl);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        setting(QvWarrantyProductImages::kServiceSetting, QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));
        setting(QvWarrantyProductImages::kTrustedCASetting, caPath);
    }

    void TearDown() override
    {
        for (const auto &[variable, value] : saved) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }
    }

    static void setting(const char *key, const QString &value)
    {
        qv::UserDefaults defaults{QLatin1String(MainViewController::kDefaultsDomain)};
        ASSERT_TRUE(defaults.setValue(QLatin1String(key), value));
    }

    void serve(QTcpSocket *socket)
    {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QByteArray path = request->split(' ').value(1);
            paths.append(QString::fromLatin1(path));
            QByteArray body;
            QByteArray status = "404 Not Found";
            if (path == "/QV-01.png") {
                QImage image(170, 130, QImage::Format_RGB32);
                image.fill(QColor(20, 120, 220));
                QBuffer buffer(&body);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                status = "200 OK";
            }
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // Fetches the code's picture and waits for the answer.
    std::optional<std::optional<QImage>> fetch(const QString &code, bool *answeredAtOnce = nullptr)
    {
        std::optional<std::optional<QImage>> answer;
        images.fetch(code, false, [&answer](std::optional<QImage> picture) { answer = picture; });
        if (answeredAtOnce)
            *answeredAtOnce = answer.has_value();
        for (int waited = 0; !answer && waited < 20000; waited += 10) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return answer;
    }

    QTemporaryDir root;
    QList<std::pair<const char *, QByteArray>> saved;
    QString caPath;
    QSslServer server;
    QStringList paths;
    QvWarrantyProductImages images;
};

TEST_F(PictureServiceTest, WarrantyPictureServiceOverHttpsWithTheTestCA)
{
    bool atOnce = true;
    const auto picture = fetch(QStringLiteral("QV-01"), &atOnce);
    // The fetch does not hold the caller up.
    EXPECT_FALSE(atOnce);
    ASSERT_TRUE(picture.has_value());
    ASSERT_TRUE(picture->has_value());
    EXPECT_EQ((*picture)->size(), QSize(85, 65));
    EXPECT_EQ((*picture)->pixelColor(40, 30), QColor(20, 120, 220));
    EXPECT_TRUE(QvWarrantyProductImages::cached(QStringLiteral("QV-01")).has_value());
    EXPECT_EQ(paths, QStringList {"/QV-01.png"});

    // A picture the service lacks: nothing, nothing cached.
    const auto missing = fetch(QStringLiteral("QV-02"));
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());
    EXPECT_FALSE(QFile::exists(QvWarrantyProductImages::cachePath(QStringLiteral("QV-02"))));
    // A code with a slash stays one encoded path segment.
    (void)fetch(QStringLiteral("../QV-01"));
    EXPECT_EQ(paths.last(), QStringLiteral("/..%2FQV-01.png"));
}

TEST_F(PictureServiceTest, WarrantyPictureServiceWithoutTheCAIsRefused)
{
    setting(QvWarrantyProductImages::kTrustedCASetting, QString());
    const auto picture = fetch(QStringLiteral("QV-01"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_FALSE(picture->has_value());
    EXPECT_FALSE(QvWarrantyProductImages::cached(QStringLiteral("QV-01")).has_value());
}

} // namespace

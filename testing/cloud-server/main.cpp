// qv-cloud-server: the test cloud service (see README.md). Prints
// "listening on https://127.0.0.1:<port>" once it listens.
#include "testing/cloud-server/CloudServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using qv::cloudserver::CloudServer;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The test cloud service over HTTPS on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption certificate(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                         QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Its private key (PEM)."),
                                 QStringLiteral("file"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Folder of the database and the request log (default: the"
                                                 " current folder)."),
                                  QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed file (JSON)."),
                                  QStringLiteral("file"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (default: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption signingKey(QStringLiteral("signing-key"),
                                        QStringLiteral("Ed25519 key (PEM) that signs the component files."),
                                        QStringLiteral("file"));
    parser.addOptions({certificate, key, data, seed, port, signingKey});
    parser.process(application);

    QTextStream err(stderr);
    bool portOK = false;
    const uint portNumber = parser.value(port).toUInt(&portOK);
    if (!parser.isSet(certificate) || !parser.isSet(key) || !portOK || portNumber > 0xFFFF) {
        err << "qv-cloud-server: --cert and --key are needed, --port is 0 to 65535\n";
        return 2;
    }
    const QDir folder(parser.value(data));
    CloudServer::Options options;
    options.certificatePath = parser.value(certificate);
    options.keyPath = parser.value(key);
    options.databasePath = folder.filePath(QStringLiteral("cloud.sqlite"));
    options.logPath = folder.filePath(QStringLiteral("requests.log"));
    options.seedPath = parser.value(seed);
    options.port = quint16(portNumber);
    options.signingKeyPath = parser.value(signingKey);

    CloudServer server;
    if (const auto error = server.start(options)) {
        err << "qv-cloud-server: " << *error << "\n";
        return 1;
    }
    QTextStream(stdout) << "listening on https://127.0.0.1:" << server.port() << Qt::endl;
    return application.exec();
}

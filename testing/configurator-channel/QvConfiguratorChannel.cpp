// QvConfiguratorChannel: plays the configurator on the updater channel. It
// holds the configurator's session-bus name, posts channel messages given as
// JSON ("PELLUX_LISTEN_MESSAGES_FROMUI", addressed to the updater) and prints
// every "PELLUX_LISTEN_MESSAGES_FROMUPDATER" message it receives as one JSON
// line on standard output, prefixed by "answer ". Each --listen NAME adds a
// broadcast notification to print likewise, prefixed by "heard NAME ".
//   QvConfiguratorChannel [--name BUS] [--no-name] [--to BUS] [--listen NAME]... [JSON]
// JSON, when given, is posted once the name is held; then each line on
// standard input is a JSON message to post, or "quit". It prints "ready" once
// it listens, and "posted" after each post.

#include "platform/foundation/DistributedNotificationCenter.h"
#include "testing/stdio-lines/QvStdioLines.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kConfiguratorName[] = "com.quorvikhub.QuorvikVelmora";
constexpr char kUpdaterName[] = "com.quorvikhub.QvUpdater";
constexpr char kFromUI[] = "PELLUX_LISTEN_MESSAGES_FROMUI";
constexpr char kFromUpdater[] = "PELLUX_LISTEN_MESSAGES_FROMUPDATER";

const auto printLine = QvStdioLines::printLine;

bool post(const QString &receiver, const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject()) {
        std::fprintf(stderr, "QvConfiguratorChannel: not a JSON object: %s\n", qPrintable(error.errorString()));
        return false;
    }
    const bool sent = qv::DistributedNotificationCenter::defaultCenter().postTo(
        receiver, QLatin1String(kFromUI), {}, document.object().toVariantMap());
    printLine(sent ? "posted" : "not posted");
    return sent;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString name = QLatin1String(kConfiguratorName);
    QString receiver = QLatin1String(kUpdaterName);
    bool holdName = true;
    QByteArray first;
    QStringList heard;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc)
            name = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc)
            receiver = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--listen") == 0 && i + 1 < argc)
            heard.append(QString::fromLocal8Bit(argv[++i]));
        else if (std::strcmp(argv[i], "--no-name") == 0)
            holdName = false;
        else if (argv[i][0] != '-' && first.isEmpty())
            first = argv[i];
        else {
            std::fprintf(stderr, "Usage: QvConfiguratorChannel [--name BUS] [--no-name] [--to BUS] [--listen NAME]... [JSON]\n");
            return 2;
        }
    }

    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!center.isConnected() || !bus.isConnected()) {
        std::fprintf(stderr, "QvConfiguratorChannel: no session bus\n");
        return 1;
    }
    center.addObserver(QLatin1String(kFromUpdater), [](const qv::Notification &notification) {
        printLine("answer "
                  + QJsonDocument(QJsonObject::fromVariantMap(notification.userInfo)).toJson(QJsonDocument::Compact));
    });
    for (const QString &notificationName : std::as_const(heard)) {
        center.addObserver(notificationName, [notificationName](const qv::Notification &notification) {
            printLine("heard " + notificationName.toUtf8() + ' '
                      + QJsonDocument(QJsonObject::fromVariantMap(notification.userInfo)).toJson(QJsonDocument::Compact));
        });
    }
    if (holdName
        && bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService).value()
               != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr, "QvConfiguratorChannel: %s is held by another process\n", qPrintable(name));
        return 1;
    }
    printLine("ready");
    if (!first.isEmpty())
        post(receiver, first);

    QvStdioLines input([&receiver](const QByteArray &text) {
        const QByteArray line = text.trimmed();
        if (line == "quit")
            QCoreApplication::quit();
        else if (!line.isEmpty())
            post(receiver, line);
    });
    return app.exec();
}

// QvUpdaterPeer: a scripted updater. Holds "com.quorvikhub.QvUpdater" on the
// session bus, prints every "PELLUX_LISTEN_MESSAGES_FROMUI" message it
// receives as one JSON line on standard output (passwords masked), and
// answers from its script; an answer to operation 20 reports the offline
// switch the request asked for.
// Lines on standard input:
//   post <notification name> <JSON user info>   posts one of the updater's notifications
//   write <file name> <JSON value>                writes ".DeviceList.plist" or "devicelist.plist"
//   default shouldGoOffline true|false            the updater's user default
//   warranty-status <code>|script                 the code the status query (operation 28) is
//                                                 answered with, or answers from the script
//   install <folder>                              copies the plug-in folders in <folder> into the
//                                                 user's plug-in folder, as an installation does
//   quit
// Without --script it takes the script named by QV_UPDATER_PEER_SCRIPT, if any
// (scripts/account-and-updates.plist: updates waiting and a settings conflict).
// --warranty-status CODE sets the status query's code as the command does.

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/stdio-lines/QvStdioLines.h"
#include "testing/updater-peer/QvUpdaterPeerScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr char kBusName[] = "com.quorvikhub.QvUpdater";
constexpr char kFromUI[] = "PELLUX_LISTEN_MESSAGES_FROMUI";
constexpr char kFromUpdater[] = "PELLUX_LISTEN_MESSAGES_FROMUPDATER";
constexpr char kUpdaterDomain[] = "com.quorvikhub.QvUpdater";
constexpr char kShouldGoOffline[] = "shouldGoOffline";
constexpr int kOpSetOffline = 20;
// Printed as "***": the passwords of a password change.
constexpr const char *kPasswordKeys[] = {"PELLUX_OLD_PASSWORD", "PELLUX_NEW_PASSWORD", "PELLUX_CONFIRM_NEW_PASSWORD"};

const auto printLine = QvStdioLines::printLine;

QString fixedPathOf(const QString &fileName)
{
    if (fileName == u".DeviceList.plist")
        return QStringLiteral("/tmp/.DeviceList.plist");
    if (fileName == u"devicelist.plist")
        return QStringLiteral("/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist");
    return {};
}

bool installPlugIns(const QString &from);

QvUpdaterPeerScript script;

// "script" (or nothing) leaves operation 28 to the script's answers.
void setWarrantyStatus(const QString &code)
{
    script.setWarrantyStatusCode(code == u"script" ? QString() : code);
}

void command(const QByteArray &line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.isEmpty() || words[0].isEmpty())
        return;
    const QByteArray rest = line.trimmed().mid(words[0].size()).trimmed();
    const qsizetype space = rest.indexOf(' ');
    const QString argument = QString::fromUtf8(space < 0 ? rest : rest.left(space));
    const QByteArray json = space < 0 ? QByteArray() : rest.mid(space + 1);
    if (words[0] == "quit") {
        QCoreApplication::quit();
    } else if (words[0] == "post") {
        const QVariantMap userInfo = QJsonDocument::fromJson(json).object().toVariantMap();
        qv::DistributedNotificationCenter::defaultCenter().post(argument, {}, userInfo);
        printLine("posted " + argument.toUtf8());
    } else if (words[0] == "write") {
        const QString path = qv::Paths::map(fixedPathOf(argument));
        const QVariant value = QJsonDocument::fromJson(json).toVariant();
        const bool written = !path.isEmpty() && qv::Paths::ensureFolder(QFileInfo(path).path())
            && qv::PropertyList::writeFile(path, value, qv::PlistFormat::Binary);
        printLine((written ? "wrote " : "cannot write ") + argument.toUtf8());
    } else if (words[0] == "install") {
        printLine((installPlugIns(argument) ? "installed " : "cannot install ") + argument.toUtf8());
    } else if (words[0] == "default" && argument == u"shouldGoOffline") {
        qv::UserDefaults defaults {QLatin1String(kUpdaterDomain)};
        (void)defaults.setValue(argument, json.trimmed() == "true");
        printLine("set shouldGoOffline");
    } else if (words[0] == "warranty-status") {
        setWarrantyStatus(argument);
        printLine("warranty status " + (script.warrantyStatusCode().isEmpty() ? QByteArray("from the script")
                                                                              : script.warrantyStatusCode().toUtf8()));
    } else {
        std::fprintf(stderr, "QvUpdaterPeer: unknown command %s\n", line.constData());
    }
}

// Copies every entry below `from` into the plug-in folder; libraries end
// up writable by their owner only.
bool installPlugIns(const QString &from)
{
    const QString to = qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/PlugIns");
    if (from.isEmpty() || !QFileInfo(from).isDir() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
        if (target.endsWith(QLatin1String(".so")))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString scriptPath;
    QString userName = QStringLiteral("Player One");
    std::optional<QString> warrantyStatus;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
            scriptPath = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--warranty-status") == 0 && i + 1 < argc)
            warrantyStatus = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--user") == 0 && i + 1 < argc)
            userName = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "Usage: QvUpdaterPeer [--script FILE] [--user NAME] [--warranty-status CODE]\n");
            return 2;
        }
    }
    // Without --script, the script QV_UPDATER_PEER_SCRIPT names (scripts/run passes the environment on).
    if (scriptPath.isEmpty())
        scriptPath = qEnvironmentVariable("QV_UPDATER_PEER_SCRIPT");
    script = QvUpdaterPeerScript::defaultScript(userName);
    if (!scriptPath.isEmpty()) {
        QString error;
        script = QvUpdaterPeerScript::fromFile(scriptPath, &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "QvUpdaterPeer: %s: %s\n", qPrintable(scriptPath), qPrintable(error));
            return 2;
        }
    }
    if (warrantyStatus)
        setWarrantyStatus(*warrantyStatus);

    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!center.isConnected() || !bus.isConnected()) {
        std::fprintf(stderr, "QvUpdaterPeer: no session bus\n");
        return 1;
    }
    center.addObserver(QLatin1String(kFromUI), [](const qv::Notification &notification) {
        QVariantMap shown = notification.userInfo;
        for (const char *secret : kPasswordKeys) {
            if (shown.contains(QLatin1String(secret)))
                shown.insert(QLatin1String(secret), QStringLiteral("***"));
        }
        printLine(QJsonDocument(QJsonObject::fromVariantMap(shown)).toJson(QJsonDocument::Compact));
        const int operation = notification.userInfo.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt();
        int delayMs = 0;
        for (auto answer : script.answersTo(notification.userInfo)) {
            delayMs += answer.delayMs;
            if (operation == kOpSetOffline && notification.userInfo.contains(QLatin1String(kShouldGoOffline))
                && answer.message.contains(QLatin1String(kShouldGoOffline)))
                answer.message.insert(QLatin1String(kShouldGoOffline),
                                      notification.userInfo.value(QLatin1String(kShouldGoOffline)).toBool());
            QTimer::singleShot(delayMs, [message = answer.message] {
                qv::DistributedNotificationCenter::defaultCenter().post(QLatin1String(kFromUpdater), {}, message);
            });
        }
    });
    if (bus.interface()->registerService(QLatin1String(kBusName), QDBusConnectionInterface::DontQueueService)
            .value() != QDBusConnectionInterface::ServiceRegistered) {
        std::fprintf(stderr, "QvUpdaterPeer: %s is held by another process\n", kBusName);
        return 1;
    }
    printLine("ready");

    QvStdioLines input(command);
    return app.exec();
}

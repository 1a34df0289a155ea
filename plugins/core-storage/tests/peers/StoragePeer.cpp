// Another process of the store that reaches it only through the QvCoreStorage
// bundle at the mapped path, as the engine and the updater do. Says "ready"
// (or "no store <why>" and exits 3), then runs one command per line of stdin
// and answers each with one line:
//   create <name> | remove <name> | switch [<name>]  -> "result <code>"
//   active                                           -> "active <name>" or "active none"
//   hold                                             -> the active user's object: "held <name>" or "held none"
//   held-valid                                       -> "valid 1" or "valid 0"
//   post <user info, base64 binary property list>    -> posts it as a change notification: "posted"
//   profiles <device>                                -> the active user's profile UUIDs of the device:
//                                                       "profiles <uuid,...>" or "profiles none"
//   macros                                           -> "macros <uuid,...>" or "macros none"
//   quit
// Each change its delegate hears prints
//   "change <code> <Username or -> users=<names,...> active=<name or none>"
// followed by " layerFiles=<uuid,...>" for a change that lists saved layers
// with what the store shows at that moment.
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace qv;

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString activeText(const std::optional<QString> &name)
{
    return name ? *name : QStringLiteral("none");
}

class Delegate : public QvCoreDataDelegate
{
public:
    explicit Delegate(QvCoreDataStorageProtocol &storage) : _storage(storage) {}
    void coreDataChange(int change, const QVariantMap &changes) override
    {
        const QVariant name = changes.value(QLatin1String(kCoreDataUsernameKey));
        QString line = QStringLiteral("change %1 %2 users=%3 active=%4")
                           .arg(change)
                           .arg(name.isValid() ? name.toString() : QStringLiteral("-"))
                           .arg(_storage.getUsernames().join(u','))
                           .arg(activeText(_storage.getActiveUser()));
        if (changes.contains(QLatin1String(kCoreDataLayerFilesKey)))
            line += QStringLiteral(" layerFiles=") + changes.value(QLatin1String(kCoreDataLayerFilesKey)).toStringList().join(u',');
        say(line);
    }

private:
    QvCoreDataStorageProtocol &_storage;
};

// Waits until the bus has everything this connection sent before.
void flushBus()
{
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                                      QStringLiteral("org.freedesktop.DBus"),
                                                                      QStringLiteral("GetId")),
                                       QDBus::Block, 10000);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::shared_ptr<QvCoreDataStorageProtocol> storage = QvCoreStorageLoader::sharedQvCoreDataStorage(&error);
    if (!storage) {
        say(QStringLiteral("no store ") + error);
        return 3;
    }
    Delegate delegate(*storage);
    storage->setDelegate(&delegate);
    std::shared_ptr<QvCoreDataUserProtocol> held;

    const auto answer = [&](const QString &line) -> QString {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == QLatin1String("create"))
            return QStringLiteral("result %1").arg(storage->createNewUser(argument));
        if (command == QLatin1String("remove"))
            return QStringLiteral("result %1").arg(storage->removeUser(argument));
        if (command == QLatin1String("switch"))
            return QStringLiteral("result %1").arg(storage->switchToUser(argument));
        if (command == QLatin1String("active"))
            return QStringLiteral("active ") + activeText(storage->getActiveUser());
        if (command == QLatin1String("hold")) {
            held = storage->getActiveUserObject();
            return QStringLiteral("held ") + (held ? held->username() : QStringLiteral("none"));
        }
        if (command == QLatin1String("held-valid"))
            return QStringLiteral("valid %1").arg(held && held->isValid() ? 1 : 0);
        if (command == QLatin1String("post")) {
            QString why;
            const QVariantMap info = PropertyList::decodeMap(QByteArray::fromBase64(argument.toLatin1()), &why);
            const bool sent = DistributedNotificationCenter::defaultCenter().post(
                QLatin1String(kCoreDataChangeNotification), {}, info);
            return sent ? QStringLiteral("posted") : QStringLiteral("not posted ") + why;
        }
        if (command == QLatin1String("profiles") || command == QLatin1String("macros")) {
            const auto user = storage->getActiveUserObject();
            std::optional<QVariantList> items;
            if (user)
                items = command == QLatin1String("macros") ? user->macros() : user->profilesForDevice(argument);
            QStringList uuids;
            for (const QVariant &item : items.value_or(QVariantList()))
                uuids << item.toMap().value(QLatin1String(kCoreDataUUIDKey)).toString();
            return command + u' ' + (items ? uuids.join(u',') : QStringLiteral("none"));
        }
        return QStringLiteral("unknown ") + command;
    };
    const auto run = [&](const QString &line) {
        if (line == QLatin1String("quit")) {
            QCoreApplication::quit();
            return;
        }
        const QString reply = answer(line);
        flushBus(); // what the command posted is on the bus before its answer
        say(reply);
    };

    std::thread reader([&app, run] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line).trimmed();
            QMetaObject::invokeMethod(&app, [run, text] { run(text); }, Qt::QueuedConnection);
            if (text == QLatin1String("quit"))
                return;
        }
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    say(QStringLiteral("ready"));
    const int rc = QCoreApplication::exec();
    reader.join();
    storage->setDelegate(nullptr);
    return rc;
}

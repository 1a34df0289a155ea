// Another process on the store, standing in for the engine: it saves and
// removes the active user's items, so that the store announces the changes
// to the updater's process. Says "ready" (or "no store <why>" and exits 3),
// then runs one command per line of stdin and answers "done <code>":
//   user <name>                          makes the user (when missing) active
//   macro <uuid> <name>                  saves a macro (added, else updated)
//   unmacro <uuid>                       removes it
//   device <name>                        adds the device
//   profile <device> <uuid> <name>       saves a profile (added, else updated)
//   unprofile <device> <uuid>            removes it
//   layers <device> <profile> <uuid,..>  saves layers and announces the list
//   unlayer <device> <profile> <uuid>    removes one layer
//   calibration <device> <value>         saves the device's calibration list
//   quit
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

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
    const auto answer = [&](const QStringList &words) -> int {
        const QString command = words.value(0);
        if (command == QLatin1String("user")) {
            if (!storage->getUsernames().contains(words.value(1)))
                (void)storage->createNewUser(words.value(1));
            return storage->switchToUser(words.value(1));
        }
        const auto user = storage->getActiveUserObject();
        if (!user)
            return -1;
        if (command == QLatin1String("macro")) {
            const QVariantMap macro {{QStringLiteral("UUID"), words.value(1)}, {QStringLiteral("MacroName"), words.value(2)}};
            return user->addMacro(macro) == 0 ? 0 : user->updateMacroWithUUID(words.value(1), macro);
        }
        if (command == QLatin1String("unmacro"))
            return user->removeMacro(words.value(1));
        if (command == QLatin1String("device"))
            return user->addDevice(QVariantMap {{QStringLiteral("DeviceName"), words.value(1)}});
        if (command == QLatin1String("profile")) {
            const QVariantMap profile {{QStringLiteral("UUID"), words.value(2)}, {QStringLiteral("ProfileName"), words.value(3)}};
            return user->addProfile(profile, words.value(1)) == 0
                     ? 0
                     : user->updateProfileWithUUID(words.value(2), profile, words.value(1));
        }
        if (command == QLatin1String("unprofile"))
            return user->removeProfile(words.value(2), words.value(1));
        if (command == QLatin1String("layers")) {
            QVariantList layers;
            for (const QString &uuid : words.value(3).split(u','))
                layers << QVariantMap {{QStringLiteral("uuid"), uuid}, {QStringLiteral("enabled"), 1}};
            const int saved = user->saveLayerSettingList(layers, words.value(2), words.value(1));
            if (saved == 0)
                user->postLayerSettingListNotification(layers, words.value(2), words.value(1));
            return saved;
        }
        if (command == QLatin1String("unlayer"))
            return user->removeLayerSettingsWithUUID(words.value(3), words.value(2), words.value(1));
        if (command == QLatin1String("calibration")) {
            const QVariantMap entry {{QStringLiteral("Value"), words.value(2)}};
            return user->updateCalibrationListWithDetails(
                QVariantMap {{QStringLiteral("Calibration"), QVariantList {entry}}}, words.value(1));
        }
        return -2;
    };
    const auto run = [&](const QString &line) {
        if (line == QLatin1String("quit")) {
            QCoreApplication::quit();
            return;
        }
        const int code = answer(line.split(u' ', Qt::SkipEmptyParts));
        flushBus(); // what the command announced is on the bus before its answer
        say(QStringLiteral("done %1").arg(code));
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
    return rc;
}

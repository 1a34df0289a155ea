// Second process for the distributed notification tests.
//   NotificationPeer listen <name>
//       observes <name>, prints "ready", then for the first notification
//       prints "notification <name> <object> <user info>" (each field base64,
//       user info as a binary property list) and exits 0; exits 3 after 20 s.
//   NotificationPeer post <name> <object> <user info>
//       fields as above (base64); exits 0 once the bus has the signal.
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>

#include <cstdio>

namespace {

QString field(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int listen(const QString &name)
{
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    const qv::ObserverId id = center.addObserver(name, [](const qv::Notification &n) {
        say("notification " + n.name.toUtf8().toBase64() + ' ' + n.object.toString().toUtf8().toBase64()
            + ' ' + qv::PropertyList::toBinary(n.userInfo).toBase64());
        QCoreApplication::exit(0);
    });
    if (id == 0)
        return 2;
    say("ready");
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

int post(const QString &name, const QString &object, const QString &userInfo)
{
    QString error;
    const QVariantMap info = qv::PropertyList::decodeMap(QByteArray::fromBase64(userInfo.toLatin1()), &error);
    if (!qv::DistributedNotificationCenter::defaultCenter().post(name, object, info))
        return 1;
    // A reply on the same connection means the signal went out before it.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                       QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
        QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("listen"))
        return listen(field(args.at(2)));
    if (args.size() == 5 && args.at(1) == QLatin1String("post"))
        return post(field(args.at(2)), field(args.at(3)), args.at(4));
    std::fputs("usage: NotificationPeer listen <name> | post <name> <object> <user info>\n", stderr);
    return 64;
}

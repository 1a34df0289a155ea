#include "platform/session/LogindReboot.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace qv {

namespace {
constexpr auto kLogind = "org.freedesktop.login1";
constexpr auto kManagerPath = "/org/freedesktop/login1";
constexpr auto kManagerInterface = "org.freedesktop.login1.Manager";
constexpr auto kReboot = "Reboot";
} // namespace

bool LogindReboot::reboot()
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kLogind), QLatin1String(kManagerPath),
                                                          QLatin1String(kManagerInterface), QLatin1String(kReboot));
    message.setArguments({true}); // interactive: polkit may ask
    message.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = QDBusConnection::systemBus().call(message);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace qv

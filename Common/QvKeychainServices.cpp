#include "Common/QvKeychainServices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QMap>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace qv {

namespace {

constexpr auto kService = "QUORVIK_KEYCHAIN_SERVICE";

constexpr auto kSecrets = "org.freedesktop.secrets";
constexpr auto kSecretsPath = "/org/freedesktop/secrets";
constexpr auto kServiceInterface = "org.freedesktop.Secret.Service";
constexpr auto kItemInterface = "org.freedesktop.Secret.Item";
constexpr auto kPromptInterface = "org.freedesktop.Secret.Prompt";
constexpr auto kNoPrompt = "/";

// How qtkeychain marks its items: its schema and the service as "server".
constexpr auto kSchemaAttribute = "xdg:schema";
constexpr auto kSchema = "org.qt.keychain";
constexpr auto kServiceAttribute = "server";

constexpr auto kErrorIsLocked = "org.freedesktop.Secret.Error.IsLocked";
constexpr auto kErrorNoSuchObject = "org.freedesktop.Secret.Error.NoSuchObject";
constexpr auto kErrorAccessDenied = "org.freedesktop.DBus.Error.AccessDenied";

using Attributes = QMap<QString, QString>;

enum class PromptOutcome { Completed, Dismissed, Failed };

// Receives the prompt's Completed signal.
class PromptWaiter : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    bool dismissed = false;
    QEventLoop loop;

public Q_SLOTS:
    void completed(bool wasDismissed, const QDBusVariant &)
    {
        done = true;
        dismissed = wasDismissed;
        loop.quit();
    }
};

KeychainResult resultOfError(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    if (name == QLatin1String(kErrorIsLocked) || name == QLatin1String(kErrorAccessDenied))
        return KeychainResult::Refused;
    return KeychainResult::Failed;
}

QDBusMessage call(const QString &path, const char *interface, const char *method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(kSecrets), path,
                                                          QLatin1String(interface), QLatin1String(method));
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

PromptOutcome runPrompt(const QDBusObjectPath &prompt, std::chrono::milliseconds limit)
{
    if (prompt.path() == QLatin1String(kNoPrompt))
        return PromptOutcome::Completed;
    PromptWaiter waiter;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.connect(QLatin1String(kSecrets), prompt.path(), QLatin1String(kPromptInterface),
                     QStringLiteral("Completed"), &waiter, SLOT(completed(bool, QDBusVariant))))
        return PromptOutcome::Failed;
    const QDBusMessage reply = call(prompt.path(), kPromptInterface, "Prompt", {QString()});
    if (reply.type() == QDBusMessage::ErrorMessage)
        return PromptOutcome::Failed;
    if (!waiter.done) {
        QTimer::singleShot(limit, &waiter.loop, &QEventLoop::quit);
        waiter.loop.exec();
    }
    if (!waiter.done) {
        (void)call(prompt.path(), kPromptInterface, "Dismiss");
        return PromptOutcome::Failed;
    }
    return waiter.dismissed ? PromptOutcome::Dismissed : PromptOutcome::Completed;
}

QList<QDBusObjectPath> pathsOf(const QVariant &value)
{
    return qdbus_cast<QList<QDBusObjectPath>>(value);
}

// Runs a qtkeychain job to its end, or until the limit has passed: its error
// (OtherError when it did not end).
QKeychain::Error runJob(QKeychain::Job &job, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&loop, &finished] {
        finished = true;
        loop.quit();
    });
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    if (!finished) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return finished ? job.error() : QKeychain::OtherError;
}

} // namespace

QString QvKeychainServices::serviceName()
{
    return QString::fromLatin1(kService);
}

QvKeychainServices::QvKeychainServices(QString service, std::chrono::milliseconds promptLimit)
    : _service(std::move(service))
    , _promptLimit(promptLimit)
{
}

KeychainResult QvKeychainServices::deleteAllItems() const
{
    qDBusRegisterMetaType<Attributes>();
    const Attributes attributes {{QLatin1String(kSchemaAttribute), QLatin1String(kSchema)},
                                 {QLatin1String(kServiceAttribute), _service}};
    const QDBusMessage found = call(QLatin1String(kSecretsPath), kServiceInterface, "SearchItems",
                                    {QVariant::fromValue(attributes)});
    if (found.type() == QDBusMessage::ErrorMessage || found.arguments().size() != 2)
        return KeychainResult::Failed;
    const QList<QDBusObjectPath> unlocked = pathsOf(found.arguments().at(0));
    const QList<QDBusObjectPath> locked = pathsOf(found.arguments().at(1));
    if (unlocked.isEmpty() && locked.isEmpty())
        return KeychainResult::NotFound;

    // Locked items are unlocked first; that may ask the user.
    if (!locked.isEmpty()) {
        const QDBusMessage reply = call(QLatin1String(kSecretsPath), kServiceInterface, "Unlock",
                                        {QVariant::fromValue(locked)});
        if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().size() != 2)
            return resultOfError(reply);
        switch (runPrompt(qdbus_cast<QDBusObjectPath>(reply.arguments().at(1)), _promptLimit)) {
        case PromptOutcome::Dismissed: return KeychainResult::Refused;
        case PromptOutcome::Failed: return KeychainResult::Failed;
        case PromptOutcome::Completed: break;
        }
    }

    for (const QDBusObjectPath &item : unlocked + locked) {
        const QDBusMessage reply = call(item.path(), kItemInterface, "Delete");
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (reply.errorName() == QLatin1String(kErrorNoSuchObject))
                continue; // gone meanwhile
            return resultOfError(reply);
        }
        if (reply.arguments().size() != 1)
            return KeychainResult::Failed;
        switch (runPrompt(qdbus_cast<QDBusObjectPath>(reply.arguments().at(0)), _promptLimit)) {
        case PromptOutcome::Dismissed: return KeychainResult::Refused;
        case PromptOutcome::Failed: return KeychainResult::Failed;
        case PromptOutcome::Completed: break;
        }
    }
    return KeychainResult::Deleted;
}

QString QvKeychainServices::GetCurrentCredentials(const QString &account, int &status)
{
    status = kFound;
    QKeychain::ReadPasswordJob job(_service);
    job.setKey(account);
    switch (runJob(job, _promptLimit)) {
    case QKeychain::NoError: break;
    case QKeychain::EntryNotFound: status = kNotFound; return {};
    default: status = kFailure; return {};
    }
    _itemAccount = account;
    return job.textData();
}

int QvKeychainServices::AddCredentials(const QString &account, const QString &password)
{
    if (!_itemAccount.isEmpty() || account.isEmpty())
        return kFailure;
    QKeychain::WritePasswordJob job(_service);
    job.setKey(account);
    job.setTextData(password); // stored as UTF-8
    if (runJob(job, _promptLimit) != QKeychain::NoError)
        return kFailure;
    _itemAccount = account;
    return kSuccess;
}

int QvKeychainServices::DeleteCurrentCredentials()
{
    if (_itemAccount.isEmpty())
        return kFailure;
    QKeychain::DeletePasswordJob job(_service);
    job.setKey(_itemAccount);
    _itemAccount.clear();
    const QKeychain::Error error = runJob(job, _promptLimit);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound ? kSuccess : kFailure;
}

} // namespace qv

#include "QvKeychainServices.moc"

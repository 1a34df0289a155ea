#include "testing/cloud-server/CloudStore.h"

#include "testing/cloud-server/CloudSchema.h"
#include "testing/cloud-server/DeviceInfoRoutes.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace qv::cloudserver {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kTokenBytes = 24;
constexpr int kDigestIterations = 10000;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    return bytes;
}

QByteArray passwordDigest(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kDigestIterations, 32);
}

// A seed value as text: JSON strings as they are, numbers in decimal.
QString seedText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return value.toString();
}

} // namespace

CloudStore::CloudStore()
    : _connection(QStringLiteral("cloud-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

CloudStore::~CloudStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
}

QSqlDatabase CloudStore::database() const
{
    return QSqlDatabase::database(_connection, false);
}

std::optional<QString> CloudStore::open(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open())
        return db.lastError().text();
    QSqlQuery query(db);
    for (const char *statement : kSchema) {
        if (!query.exec(QString::fromUtf8(statement)))
            return query.lastError().text();
    }
    return std::nullopt;
}

std::optional<QString> CloudStore::loadSeed(const QString &seedPath)
{
    QFile file(seedPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the seed %1: %2").arg(seedPath, file.errorString());
    QJsonParseError error;
    const QJsonDocument seed = QJsonDocument::fromJson(file.readAll(), &error);
    if (!seed.isObject())
        return QStringLiteral("the seed %1 is not a JSON object: %2").arg(seedPath, error.errorString());
    const QJsonObject answers = seed.object().value(QStringLiteral("answers")).toObject();
    for (auto entry = answers.begin(); entry != answers.end(); ++entry) {
        const QJsonObject told = entry.value().toObject();
        Answer answer;
        if (told.contains(QStringLiteral("Errno")))
            answer.errorNumber = seedText(told.value(QStringLiteral("Errno")));
        answer.message = seedText(told.value(QStringLiteral("Message")));
        if (told.contains(QStringLiteral("ErrorCode")))
            answer.errorCode = seedText(told.value(QStringLiteral("ErrorCode")));
        if (!answer.errorNumber && (told.contains(QStringLiteral("Message")) || answer.errorCode))
            answer.errorNumber = QStringLiteral("0");
        answer.delayMilliseconds = told.value(QStringLiteral("delayMs")).toInt();
        answer.dropConnection = told.value(QStringLiteral("drop")).toBool();
        if (told.contains(QStringLiteral("redirect")))
            answer.redirect = told.value(QStringLiteral("redirect")).toString();
        const QJsonObject page = told.value(QStringLiteral("errorPage")).toObject();
        if (!page.isEmpty()) {
            answer.errorTitle = page.value(QStringLiteral("title")).toString();
            answer.httpStatus = page.value(QStringLiteral("status")).toInt(503);
        }
        if (!setAnswer(entry.key(), answer))
            return QStringLiteral("cannot store the answer of %1").arg(entry.key());
    }
    for (const QJsonValue &entry : seed.object().value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject account = entry.toObject();
        const QString login = account.value(QStringLiteral("ID")).toString();
        if (login.isEmpty()
            || !addAccount(login, account.value(QStringLiteral("Password")).toString(),
                           account.value(QStringLiteral("locked")).toBool()))
            return QStringLiteral("cannot store the account %1").arg(login);
    }
    if (auto error = DeviceInfoRoutes::loadSeed(*this, seed.object()))
        return error;
    return std::nullopt;
}

bool CloudStore::addAccount(const QString &login, const QString &password, bool locked)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO accounts (login, server_id, salt, password_digest, locked)"
                                 " VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(login);
    query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.addBindValue(salt);
    query.addBindValue(passwordDigest(password, salt));
    query.addBindValue(locked ? 1 : 0);
    return query.exec();
}

std::optional<QString> CloudStore::accountOfToken(const QString &token) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT server_id FROM sessions WHERE token = ?"));
    query.addBindValue(token);
    if (token.isEmpty() || !query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

CloudStore::SignIn CloudStore::signIn(const QString &login, const QString &password, Session *session)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT server_id, salt, password_digest, locked FROM accounts WHERE login = ?"));
    query.addBindValue(login);
    if (!query.exec() || !query.next())
        return SignIn::WrongPassword;
    const QString serverID = query.value(0).toString();
    if (passwordDigest(password, query.value(1).toByteArray()) != query.value(2).toByteArray())
        return SignIn::WrongPassword;
    if (query.value(3).toInt() != 0)
        return SignIn::Locked;

    Session opened {serverID, QString::fromLatin1(randomBytes(kTokenBytes).toHex()),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    QSqlQuery insert(database());
    insert.prepare(QStringLiteral("INSERT INTO sessions (token, server_id, created) VALUES (?, ?, ?)"));
    insert.addBindValue(opened.token);
    insert.addBindValue(opened.serverID);
    insert.addBindValue(opened.timestamp);
    if (!insert.exec())
        return SignIn::WrongPassword;
    if (session)
        *session = opened;
    return SignIn::Done;
}

bool CloudStore::checkPassword(const QString &login, const QString &password) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT salt, password_digest FROM accounts WHERE login = ?"));
    query.addBindValue(login);
    return query.exec() && query.next()
        && passwordDigest(password, query.value(0).toByteArray()) == query.value(1).toByteArray();
}

bool CloudStore::setPassword(const QString &login, const QString &password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE accounts SET salt = ?, password_digest = ? WHERE login = ?"));
    query.addBindValue(salt);
    query.addBindValue(passwordDigest(password, salt));
    query.addBindValue(login);
    return query.exec() && query.numRowsAffected() == 1;
}

std::optional<CloudStore::Answer> CloudStore::answer(const QString &path) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral(
        "SELECT errno, message, error_code, error_title, http_status, delay_ms, drop_connection, redirect"
        " FROM answers WHERE path = ?"));
    query.addBindValue(path);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Answer answer;
    if (!query.value(0).isNull())
        answer.errorNumber = query.value(0).toString();
    answer.message = query.value(1).toString();
    if (!query.value(2).isNull())
        answer.errorCode = query.value(2).toString();
    if (!query.value(3).isNull())
        answer.errorTitle = query.value(3).toString();
    answer.httpStatus = query.value(4).toInt();
    answer.delayMilliseconds = query.value(5).toInt();
    answer.dropConnection = query.value(6).toInt() != 0;
    if (!query.value(7).isNull())
        answer.redirect = query.value(7).toString();
    return answer;
}

bool CloudStore::setAnswer(const QString &path, const Answer &answer)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO answers (path, errno, message, error_code, error_title,"
                                 " http_status, delay_ms, drop_connection, redirect)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const auto optionalText = [](const std::optional<QString> &text) {
        return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
    };
    query.addBindValue(path);
    query.addBindValue(optionalText(answer.errorNumber));
    query.addBindValue(answer.message);
    query.addBindValue(optionalText(answer.errorCode));
    query.addBindValue(optionalText(answer.errorTitle));
    query.addBindValue(answer.httpStatus);
    query.addBindValue(answer.delayMilliseconds);
    query.addBindValue(answer.dropConnection ? 1 : 0);
    query.addBindValue(optionalText(answer.redirect));
    return query.exec();
}

} // namespace qv::cloudserver

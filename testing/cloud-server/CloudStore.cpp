#include "testing/cloud-server/CloudStore.h"

#include "testing/cloud-server/CloudSchema.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace qv::cloudserver {

namespace {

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
        const QJsonObject page = told.value(QStringLiteral("errorPage")).toObject();
        if (!page.isEmpty()) {
            answer.errorTitle = page.value(QStringLiteral("title")).toString();
            answer.httpStatus = page.value(QStringLiteral("status")).toInt(503);
        }
        if (!setAnswer(entry.key(), answer))
            return QStringLiteral("cannot store the answer of %1").arg(entry.key());
    }
    return std::nullopt;
}

std::optional<CloudStore::Answer> CloudStore::answer(const QString &path) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral(
        "SELECT errno, message, error_code, error_title, http_status FROM answers WHERE path = ?"));
    query.addBindValue(path);
    if (!query.exec() || !query.next())
        return std::nullopt;
    Answer answer;
    answer.errorNumber = query.value(0).toString();
    answer.message = query.value(1).toString();
    if (!query.value(2).isNull())
        answer.errorCode = query.value(2).toString();
    if (!query.value(3).isNull())
        answer.errorTitle = query.value(3).toString();
    answer.httpStatus = query.value(4).toInt();
    return answer;
}

bool CloudStore::setAnswer(const QString &path, const Answer &answer)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO answers"
                                 " (path, errno, message, error_code, error_title, http_status)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"));
    query.addBindValue(path);
    query.addBindValue(answer.errorNumber);
    query.addBindValue(answer.message);
    query.addBindValue(answer.errorCode ? QVariant(*answer.errorCode) : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(answer.errorTitle ? QVariant(*answer.errorTitle) : QVariant(QMetaType(QMetaType::QString)));
    query.addBindValue(answer.httpStatus);
    return query.exec();
}

} // namespace qv::cloudserver

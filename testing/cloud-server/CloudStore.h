#pragma once
// The test service's state in one SQLite file: the tables of CloudSchema.h,
// filled from a seed file (JSON) at start. Owned by the server's thread.

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qv::cloudserver {

class CloudStore
{
public:
    // What the service was told to answer on a path.
    struct Answer
    {
        QString errorNumber = QStringLiteral("0");
        QString message;
        std::optional<QString> errorCode;   // COP/RequestStatus/ErrorList/Error/ErrorCode
        std::optional<QString> errorTitle;  // an HTML error page of this title instead
        int httpStatus = 200;
    };

    CloudStore();
    ~CloudStore();
    CloudStore(const CloudStore &) = delete;
    CloudStore &operator=(const CloudStore &) = delete;

    // Opens (creating) the database and its tables; the error text, or
    // nothing when it succeeded.
    [[nodiscard]] std::optional<QString> open(const QString &path);
    // Loads a seed file: {"answers": {"<path>": {"Errno", "Message",
    // "ErrorCode", "errorPage": {"title", "status"}}}}.
    [[nodiscard]] std::optional<QString> loadSeed(const QString &seedPath);

    [[nodiscard]] std::optional<Answer> answer(const QString &path) const;
    [[nodiscard]] bool setAnswer(const QString &path, const Answer &answer);

    [[nodiscard]] QSqlDatabase database() const;

private:
    QString _connection;
};

} // namespace qv::cloudserver

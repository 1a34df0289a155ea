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
        std::optional<QString> errorNumber;  // a COP status instead of the route's answer
        QString message;
        std::optional<QString> errorCode;   // COP/RequestStatus/ErrorList/Error/ErrorCode
        std::optional<QString> errorTitle;  // an HTML error page of this title instead
        int httpStatus = 200;
        int delayMilliseconds = 0;          // the answer waits this long
        bool dropConnection = false;        // the connection is closed, no answer
        std::optional<QString> redirect;    // 307 to this path instead

        // The answer replaces the route's.
        [[nodiscard]] bool replacesAnswer() const { return errorNumber || errorTitle; }
    };

    // A signed-in account.
    struct Session
    {
        QString serverID;
        QString token;
        QString timestamp;
    };
    enum class SignIn { Done, WrongPassword, Locked };

    CloudStore();
    ~CloudStore();
    CloudStore(const CloudStore &) = delete;
    CloudStore &operator=(const CloudStore &) = delete;

    // Opens (creating) the database and its tables; the error text, or
    // nothing when it succeeded.
    [[nodiscard]] std::optional<QString> open(const QString &path);
    // Loads a seed file: {"answers": {"<path>": {"Errno", "Message",
    // "ErrorCode", "errorPage": {"title", "status"}, "delayMs", "drop",
    // "redirect"}}, "accounts": [{"ID", "Password", "locked"}]}.
    [[nodiscard]] std::optional<QString> loadSeed(const QString &seedPath);

    [[nodiscard]] std::optional<Answer> answer(const QString &path) const;
    [[nodiscard]] bool setAnswer(const QString &path, const Answer &answer);

    // Adds (or replaces) an account; false when it cannot be stored.
    [[nodiscard]] bool addAccount(const QString &login, const QString &password, bool locked);
    // Checks the password of an account and, when it matches an account
    // that is not locked, opens a session.
    [[nodiscard]] SignIn signIn(const QString &login, const QString &password, Session *session);
    // Whether the password is the account's, and a new password (with a
    // fresh salt) for it; false for an unknown account.
    [[nodiscard]] bool checkPassword(const QString &login, const QString &password) const;
    [[nodiscard]] bool setPassword(const QString &login, const QString &password);

    // The server id of the account a token was given to.
    [[nodiscard]] std::optional<QString> accountOfToken(const QString &token) const;

    [[nodiscard]] QSqlDatabase database() const;

private:
    QString _connection;
};

} // namespace qv::cloudserver

#pragma once
// The tables of the test service's SQLite database, created when the store
// opens. Each service adds its tables here (accounts, profiles, macros,
// settings, products, updates, registrations) and reads them in its routes.

#include <array>

namespace qv::cloudserver {

inline constexpr std::array kSchema {
    // What the service has been told to answer on a path instead of the
    // route's own answer: a COP status, or an HTML error page.
    // A null errno and error title leave the answer to the route; the delay,
    // the dropped connection and the redirect apply to any answer.
    "CREATE TABLE IF NOT EXISTS answers ("
    " path TEXT PRIMARY KEY,"
    " errno TEXT,"
    " message TEXT NOT NULL DEFAULT '',"
    " error_code TEXT,"
    " error_title TEXT,"
    " http_status INTEGER NOT NULL DEFAULT 200,"
    " delay_ms INTEGER NOT NULL DEFAULT 0,"
    " drop_connection INTEGER NOT NULL DEFAULT 0,"
    " redirect TEXT)",
    // Accounts: the password as a salted PBKDF2 digest, never in the clear.
    "CREATE TABLE IF NOT EXISTS accounts ("
    " login TEXT PRIMARY KEY,"
    " server_id TEXT NOT NULL UNIQUE,"
    " salt BLOB NOT NULL,"
    " password_digest BLOB NOT NULL,"
    " locked INTEGER NOT NULL DEFAULT 0)",
    // Sign-ins: the token the service gave and whose account it is.
    "CREATE TABLE IF NOT EXISTS sessions ("
    " token TEXT PRIMARY KEY,"
    " server_id TEXT NOT NULL,"
    " created TEXT NOT NULL)",
};

} // namespace qv::cloudserver

#pragma once
// The tables of the test service's SQLite database, created when the store
// opens. A service's issue adds its tables here (accounts, profiles, macros,
// settings, products, updates, registrations) and reads them in its routes.

#include <array>

namespace qv::cloudserver {

inline constexpr std::array kSchema {
    // What the service has been told to answer on a path instead of the
    // route's own answer: a COP status, or an HTML error page.
    "CREATE TABLE IF NOT EXISTS answers ("
    " path TEXT PRIMARY KEY,"
    " errno TEXT NOT NULL DEFAULT '0',"
    " message TEXT NOT NULL DEFAULT '',"
    " error_code TEXT,"
    " error_title TEXT,"
    " http_status INTEGER NOT NULL DEFAULT 200)",
};

} // namespace qv::cloudserver

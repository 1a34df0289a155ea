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
    // The account fields of an account (FirstName, City, ...).
    "CREATE TABLE IF NOT EXISTS account_fields ("
    " server_id TEXT NOT NULL,"
    " field TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (server_id, field))",
    // A device's profiles and macros (kind "profile" or "macro"): the
    // uploaded Base64 Content as it came.
    "CREATE TABLE IF NOT EXISTS device_items ("
    " owner TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " pid TEXT NOT NULL,"
    " vid TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " content TEXT NOT NULL,"
    " PRIMARY KEY (owner, kind, pid, vid, name))",
    // Settings items under their Product and Path; data_id names the URL
    // that serves the Data.
    "CREATE TABLE IF NOT EXISTS settings ("
    " owner TEXT NOT NULL,"
    " product TEXT NOT NULL,"
    " path TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " original_size TEXT NOT NULL,"
    " data TEXT NOT NULL,"
    " saved TEXT NOT NULL,"
    " data_id TEXT NOT NULL UNIQUE,"
    " PRIMARY KEY (owner, product, path, name))",
    // Products and what they are offered: the modules of the sync query and
    // the component list (JSON arrays of component names, or of URLs that
    // stand instead), the software and firmware download URLs, the code of
    // the device information query.
    "CREATE TABLE IF NOT EXISTS products ("
    " pid TEXT PRIMARY KEY,"
    " vid TEXT NOT NULL DEFAULT '',"
    " name TEXT NOT NULL DEFAULT '',"
    " sn TEXT NOT NULL DEFAULT '',"
    " code TEXT NOT NULL DEFAULT '',"
    " components TEXT NOT NULL DEFAULT '[]',"
    " module_urls TEXT,"
    " component_list_url TEXT,"
    " software_url TEXT,"
    " firmware_url TEXT)",
    // The software components and their files.
    "CREATE TABLE IF NOT EXISTS components ("
    " name TEXT PRIMARY KEY,"
    " version TEXT NOT NULL DEFAULT '',"
    " reboot TEXT NOT NULL DEFAULT 'NO',"
    " notes TEXT,"
    " file BLOB NOT NULL,"
    " file_name TEXT)",
    // Documents served as they stand on GET, by path.
    "CREATE TABLE IF NOT EXISTS documents ("
    " path TEXT PRIMARY KEY,"
    " body BLOB NOT NULL)",
    // Device plug-in and plug-out reports, per account, in order.
    "CREATE TABLE IF NOT EXISTS plugin_reports ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " server_id TEXT NOT NULL,"
    " pid TEXT NOT NULL DEFAULT '',"
    " vid TEXT NOT NULL DEFAULT '',"
    " sn TEXT NOT NULL DEFAULT '',"
    " plugged INTEGER NOT NULL)",
    // Product registrations per account: a Device, an Item or a Platform.
    "CREATE TABLE IF NOT EXISTS registrations ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " server_id TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " prod_name TEXT NOT NULL DEFAULT '',"
    " prod_code TEXT NOT NULL DEFAULT '',"
    " pid TEXT NOT NULL DEFAULT '',"
    " vid TEXT NOT NULL DEFAULT '',"
    " sn TEXT NOT NULL DEFAULT '',"
    " warranty_code TEXT NOT NULL DEFAULT '',"
    " purchase_country TEXT NOT NULL DEFAULT '',"
    " purchase_date TEXT NOT NULL DEFAULT '')",
};

} // namespace qv::cloudserver

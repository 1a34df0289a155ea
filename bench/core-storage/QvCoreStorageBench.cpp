// Saving and fetching 100 keyboard profiles with their key lists, key maps
// and lighting, through the store's entity layer and, in the same run, as
// hand-written SQLite inserts and selects of the same rows into the same
// tables. The ratio of the two is the entity layer's overhead.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVariantMap>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace qv;

namespace {

constexpr int kProfiles = 100;

struct Key
{
    QString id;
    QString assignment;
    qint64 hid;
    qint64 mod;
};
struct Colour
{
    qint64 id, red, green, blue;
};
struct KeyColour
{
    qint64 row, column, red, green, blue;
};
struct Effect
{
    QString effect;
    QString uuid;
    QList<Colour> colours;
    QList<KeyColour> keys;
};
struct Zone
{
    QString id;
    QList<Effect> effects;
};
struct Led
{
    QString id;
    qint64 red, green, blue;
    QString effect;
};
struct Profile
{
    QString uuid;
    QString name;
    qint64 sequence;
    QList<Key> keys;
    QList<QList<Key>> keymapItems;
    QList<Led> leds;
    QList<Zone> zones;
};

QList<Key> keys(int count, int seed)
{
    QList<Key> out;
    for (int i = 0; i < count; ++i)
        out.append({QString::number(i + 1), i % 5 ? QStringLiteral("KEY") : QStringLiteral("MACRO"), 4 + (i + seed) % 90, i % 4});
    return out;
}

Profile makeProfile(int n)
{
    Profile p;
    p.uuid = QStringLiteral("profile-%1").arg(n);
    p.name = QStringLiteral("Profile %1").arg(n);
    p.sequence = n;
    p.keys = keys(30, n);
    p.keymapItems = {keys(10, n + 1), keys(10, n + 2)};
    for (int i = 0; i < 8; ++i)
        p.leds.append({QStringLiteral("led%1").arg(i), i * 30, 255 - i * 30, n % 256, QStringLiteral("STATIC")});
    for (int z = 0; z < 3; ++z) {
        Zone zone{QStringLiteral("zone%1").arg(z), {}};
        for (int e = 0; e < 2; ++e) {
            Effect effect{QStringLiteral("WAVE"), QStringLiteral("effect-%1-%2-%3").arg(n).arg(z).arg(e), {}, {}};
            for (int c = 0; c < 3; ++c)
                effect.colours.append({c, c * 80, 255 - c * 80, z * 60});
            for (int k = 0; k < 12; ++k)
                effect.keys.append({k / 6, k % 6, k * 20, 0, 255 - k * 20});
            zone.effects.append(effect);
        }
        p.zones.append(zone);
    }
    return p;
}

QVariantList keyDetails(const QList<Key> &list)
{
    QVariantList out;
    for (const Key &k : list)
        out.append(QVariantMap{{"id", k.id}, {"Assignment", k.assignment}, {"HID", k.hid}, {"Mod", k.mod}});
    return out;
}

QVariantMap details(const Profile &p)
{
    QVariantList items;
    for (qsizetype i = 0; i < p.keymapItems.size(); ++i)
        items.append(QVariantMap{{"KeymapIndex", qint64(i + 1)}, {"KeyList", keyDetails(p.keymapItems.at(i))}});
    QVariantList leds;
    for (const Led &l : p.leds)
        leds.append(QVariantMap{{"id", l.id}, {"Red", l.red}, {"Green", l.green}, {"Blue", l.blue}, {"Effect", l.effect}});
    QVariantList zones;
    for (const Zone &z : p.zones) {
        QVariantList effects;
        for (const Effect &e : z.effects) {
            QVariantList colours, keyColours;
            for (const Colour &c : e.colours)
                colours.append(QVariantMap{{"id", c.id}, {"Red", c.red}, {"Green", c.green}, {"Blue", c.blue}});
            for (const KeyColour &k : e.keys)
                keyColours.append(QVariantMap{{"row", k.row}, {"column", k.column}, {"Red", k.red}, {"Green", k.green}, {"Blue", k.blue}});
            effects.append(QVariantMap{{"Effect", e.effect}, {"UUID", e.uuid}, {"Colors", colours}, {"KeyList", keyColours}});
        }
        zones.append(QVariantMap{{"id", z.id}, {"LEDEffectList", effects}});
    }
    return {{"UUID", p.uuid},
            {"ProfileName", p.name},
            {"Sequence", p.sequence},
            {"KeyList", keyDetails(p.keys)},
            {"Keymap", QVariantMap{{"ActiveKeymap", qint64(1)}, {"KeymapItem", items}}},
            {"LEDList", leds},
            {"LEDEffectList", zones}};
}

// --- the same rows by hand -------------------------------------------------

class Plain
{
public:
    explicit Plain(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE, nullptr);
        exec("PRAGMA foreign_keys = ON");
        exec("PRAGMA synchronous = FULL");
        exec("PRAGMA journal_mode = WAL");
    }
    ~Plain()
    {
        for (auto &[sql, stmt] : _statements)
            sqlite3_finalize(stmt);
        sqlite3_close(_db);
    }

    void exec(const char *sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    sqlite3_stmt *statement(const char *sql)
    {
        sqlite3_stmt *&stmt = _statements[sql];
        if (!stmt)
            sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr);
        sqlite3_reset(stmt);
        return stmt;
    }

    qint64 run(sqlite3_stmt *stmt)
    {
        sqlite3_step(stmt);
        return sqlite3_last_insert_rowid(_db);
    }

    static void text(sqlite3_stmt *s, int i, const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    void insertKeys(const QList<Key> &list, const char *linkSql, qint64 parent)
    {
        for (const Key &k : list) {
            sqlite3_stmt *a = statement(
                "INSERT INTO \"AssignmentParameters\" (\"_entity\", \"Assignment\", \"HID\", \"Mod\") VALUES ('Key', ?, ?, ?)");
            text(a, 1, k.assignment);
            sqlite3_bind_int64(a, 2, k.hid);
            sqlite3_bind_int64(a, 3, k.mod);
            const qint64 id = run(a);
            sqlite3_stmt *s = statement(linkSql);
            sqlite3_bind_int64(s, 1, id);
            text(s, 2, k.id);
            sqlite3_bind_int64(s, 3, parent);
            run(s);
        }
    }

    void save(const Profile &p, qint64 device)
    {
        exec("BEGIN");
        sqlite3_stmt *s = statement("INSERT INTO \"Profile\" (\"_entity\", \"UUID\", \"ProfileName\", \"Sequence\", \"device\")"
                                    " VALUES ('KeyboardProfile', ?, ?, ?, ?)");
        text(s, 1, p.uuid);
        text(s, 2, p.name);
        sqlite3_bind_int64(s, 3, p.sequence);
        sqlite3_bind_int64(s, 4, device);
        const qint64 profile = run(s);
        s = statement("INSERT INTO \"KeyboardProfile\" (\"_pk\") VALUES (?)");
        sqlite3_bind_int64(s, 1, profile);
        run(s);
        insertKeys(p.keys, "INSERT INTO \"Key\" (\"_pk\", \"id\", \"profile\") VALUES (?, ?, ?)", profile);
        s = statement("INSERT INTO \"Keymap\" (\"ActiveKeymap\", \"profile\") VALUES (1, ?)");
        sqlite3_bind_int64(s, 1, profile);
        const qint64 keymap = run(s);
        for (qsizetype i = 0; i < p.keymapItems.size(); ++i) {
            s = statement("INSERT INTO \"KeymapItem\" (\"KeymapIndex\", \"Keymap\") VALUES (?, ?)");
            sqlite3_bind_int64(s, 1, i + 1);
            sqlite3_bind_int64(s, 2, keymap);
            insertKeys(p.keymapItems.at(i), "INSERT INTO \"Key\" (\"_pk\", \"id\", \"KeymapItem\") VALUES (?, ?, ?)", run(s));
        }
        for (const Led &l : p.leds) {
            s = statement("INSERT INTO \"LED\" (\"id\", \"Red\", \"Green\", \"Blue\", \"Effect\", \"profile\") VALUES (?, ?, ?, ?, ?, ?)");
            text(s, 1, l.id);
            sqlite3_bind_int64(s, 2, l.red);
            sqlite3_bind_int64(s, 3, l.green);
            sqlite3_bind_int64(s, 4, l.blue);
            text(s, 5, l.effect);
            sqlite3_bind_int64(s, 6, profile);
            run(s);
        }
        for (const Zone &z : p.zones) {
            s = statement("INSERT INTO \"LEDEffectID\" (\"id\", \"profile\") VALUES (?, ?)");
            text(s, 1, z.id);
            sqlite3_bind_int64(s, 2, profile);
            const qint64 zone = run(s);
            for (const Effect &e : z.effects) {
                s = statement("INSERT INTO \"LEDEffect\" (\"effect\", \"uuid\", \"ledEffectID\") VALUES (?, ?, ?)");
                text(s, 1, e.effect);
                text(s, 2, e.uuid);
                sqlite3_bind_int64(s, 3, zone);
                const qint64 effect = run(s);
                for (const KeyColour &k : e.keys) {
                    s = statement("INSERT INTO \"KeyColor\" (\"row\", \"column\", \"red\", \"green\", \"blue\", \"ledEffect\")"
                                  " VALUES (?, ?, ?, ?, ?, ?)");
                    sqlite3_bind_int64(s, 1, k.row);
                    sqlite3_bind_int64(s, 2, k.column);
                    sqlite3_bind_int64(s, 3, k.red);
                    sqlite3_bind_int64(s, 4, k.green);
                    sqlite3_bind_int64(s, 5, k.blue);
                    sqlite3_bind_int64(s, 6, effect);
                    run(s);
                }
                for (const Colour &c : e.colours) {
                    s = statement("INSERT INTO \"Color\" (\"id\", \"red\", \"green\", \"blue\", \"ledEffect\") VALUES (?, ?, ?, ?, ?)");
                    sqlite3_bind_int64(s, 1, c.id);
                    sqlite3_bind_int64(s, 2, c.red);
                    sqlite3_bind_int64(s, 3, c.green);
                    sqlite3_bind_int64(s, 4, c.blue);
                    sqlite3_bind_int64(s, 5, effect);
                    run(s);
                }
            }
        }
        exec("COMMIT");
    }

    // Reads rows of `sql` (one parameter) into dictionaries of the given keys.
    QVariantList rows(const char *sql, qint64 parent, std::initializer_list<const char *> keys, QList<qint64> *ids = nullptr)
    {
        sqlite3_stmt *s = statement(sql);
        sqlite3_bind_int64(s, 1, parent);
        QVariantList out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            QVariantMap row;
            int column = 0;
            if (ids)
                ids->append(sqlite3_column_int64(s, column++));
            for (const char *key : keys) {
                switch (sqlite3_column_type(s, column)) {
                case SQLITE_INTEGER:
                    row.insert(key, qint64(sqlite3_column_int64(s, column)));
                    break;
                case SQLITE_TEXT:
                    row.insert(key, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column))));
                    break;
                default:
                    break;
                }
                ++column;
            }
            out.append(row);
        }
        sqlite3_reset(s);
        return out;
    }

    QVariantList fetch(qint64 device)
    {
        QList<qint64> profiles;
        QVariantList out = rows("SELECT \"_pk\", \"UUID\", \"ProfileName\", \"Sequence\" FROM \"Profile\" WHERE \"device\" = ?", device,
                                {"UUID", "ProfileName", "Sequence"}, &profiles);
        for (qsizetype i = 0; i < out.size(); ++i) {
            const qint64 profile = profiles.at(i);
            QVariantMap p = out.at(i).toMap();
            p["KeyList"] = rows("SELECT k.\"id\", a.\"Assignment\", a.\"HID\", a.\"Mod\" FROM \"Key\" k JOIN \"AssignmentParameters\" a"
                                " ON a.\"_pk\" = k.\"_pk\" WHERE k.\"profile\" = ?",
                                profile, {"id", "Assignment", "HID", "Mod"});
            QList<qint64> keymaps;
            QVariantList keymap = rows("SELECT \"_pk\", \"ActiveKeymap\" FROM \"Keymap\" WHERE \"profile\" = ?", profile,
                                       {"ActiveKeymap"}, &keymaps);
            if (!keymap.isEmpty()) {
                QList<qint64> itemIds;
                QVariantList items = rows("SELECT \"_pk\", \"KeymapIndex\" FROM \"KeymapItem\" WHERE \"Keymap\" = ?", keymaps.first(),
                                          {"KeymapIndex"}, &itemIds);
                for (qsizetype j = 0; j < items.size(); ++j) {
                    QVariantMap item = items.at(j).toMap();
                    item["KeyList"] = rows("SELECT k.\"id\", a.\"Assignment\", a.\"HID\", a.\"Mod\" FROM \"Key\" k JOIN"
                                           " \"AssignmentParameters\" a ON a.\"_pk\" = k.\"_pk\" WHERE k.\"KeymapItem\" = ?",
                                           itemIds.at(j), {"id", "Assignment", "HID", "Mod"});
                    items[j] = item;
                }
                QVariantMap km = keymap.first().toMap();
                km["KeymapItem"] = items;
                p["Keymap"] = km;
            }
            p["LEDList"] = rows("SELECT \"id\", \"Red\", \"Green\", \"Blue\", \"Effect\" FROM \"LED\" WHERE \"profile\" = ?", profile,
                                {"id", "Red", "Green", "Blue", "Effect"});
            QList<qint64> zoneIds;
            QVariantList zones = rows("SELECT \"_pk\", \"id\" FROM \"LEDEffectID\" WHERE \"profile\" = ?", profile, {"id"}, &zoneIds);
            for (qsizetype z = 0; z < zones.size(); ++z) {
                QList<qint64> effectIds;
                QVariantList effects = rows("SELECT \"_pk\", \"effect\", \"uuid\" FROM \"LEDEffect\" WHERE \"ledEffectID\" = ?",
                                            zoneIds.at(z), {"Effect", "UUID"}, &effectIds);
                for (qsizetype e = 0; e < effects.size(); ++e) {
                    QVariantMap effect = effects.at(e).toMap();
                    effect["Colors"] = rows("SELECT \"id\", \"red\", \"green\", \"blue\" FROM \"Color\" WHERE \"ledEffect\" = ?",
                                            effectIds.at(e), {"id", "Red", "Green", "Blue"});
                    effect["KeyList"] = rows("SELECT \"row\", \"column\", \"red\", \"green\", \"blue\" FROM \"KeyColor\" WHERE \"ledEffect\" = ?",
                                             effectIds.at(e), {"row", "column", "Red", "Green", "Blue"});
                    effects[e] = effect;
                }
                QVariantMap zone = zones.at(z).toMap();
                zone["LEDEffectList"] = effects;
                zones[z] = zone;
            }
            p["LEDEffectList"] = zones;
            out[i] = p;
        }
        return out;
    }

private:
    sqlite3 *_db = nullptr;
    std::map<std::string, sqlite3_stmt *> _statements;
};

// --- fixture shared by the benchmarks --------------------------------------

struct Bench
{
    QTemporaryDir root;
    std::unique_ptr<QvCoreDataUtility> engine;
    QString plainPath;
    QList<Profile> profiles;
    QList<QVariantMap> profileDetails;

    Bench()
    {
        qputenv("QV_SHARED_SUPPORT_DIR", root.path().toLocal8Bit());
        engine = QvCoreDataUtility::create(QvCoreDataUtility::defaultStorePath());
        // The plain rows go into a second store of the same schema.
        plainPath = root.path() + QStringLiteral("/plain/QvDataStore");
        (void)QvCoreDataUtility::create(plainPath);
        for (int i = 0; i < kProfiles; ++i) {
            profiles.append(makeProfile(i));
            profileDetails.append(details(profiles.last()));
        }
        (void)engine->performWriteOperation([&](QvCoreDataContext &c) {
            (void)engine->addUserWithDetails(QVariantMap{{"Username", "bench"}}, &c);
            return engine->addDeviceWithDetails(QVariantMap{{"DeviceName", "kb"}, {"DeviceType", "Keyboard"}, {"PID", 1}},
                                                "bench", &c);
        });
        Plain plain(plainPath);
        plain.exec("INSERT INTO \"User\" (\"Username\") VALUES ('bench');"
                   "INSERT INTO \"Device\" (\"DeviceName\", \"DeviceType\", \"PID\", \"user\") VALUES ('kb', 'Keyboard', 1, 1)");
    }

    void clearEntity()
    {
        (void)engine->performWriteOperation([&](QvCoreDataContext &c) {
            (void)engine->removeProfileWithPredicate(QvPredicate::equals("device.DeviceName", "kb"), &c);
            return 0;
        });
    }
};

Bench &bench()
{
    static Bench b;
    return b;
}

std::map<std::string, double> g_secondsPerRun;

void record(benchmark::State &state, const char *name, double seconds)
{
    g_secondsPerRun[name] = seconds / double(state.iterations());
}

void BM_SaveProfiles_EntityLayer(benchmark::State &state)
{
    Bench &b = bench();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.clearEntity();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const QVariantMap &d : b.profileDetails) {
            const int rc = b.engine->performWriteOperation([&](QvCoreDataContext &c) {
                return b.engine->addProfileWithDetails(d, "Keyboard", QvPredicate::equals("DeviceName", "kb"), &c);
            });
            if (rc != 0)
                state.SkipWithError("save failed");
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    record(state, "save entity", total);
}

void BM_SaveProfiles_PlainSqlite(benchmark::State &state)
{
    Bench &b = bench();
    Plain plain(b.plainPath);
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plain.exec("DELETE FROM \"Key\"; DELETE FROM \"AssignmentParameters\"; DELETE FROM \"KeymapItem\"; DELETE FROM \"Keymap\";"
                   "DELETE FROM \"LED\"; DELETE FROM \"KeyColor\"; DELETE FROM \"Color\"; DELETE FROM \"LEDEffect\";"
                   "DELETE FROM \"LEDEffectID\"; DELETE FROM \"KeyboardProfile\"; DELETE FROM \"Profile\"");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (const Profile &p : b.profiles)
            plain.save(p, 1);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    record(state, "save sqlite", total);
}

void BM_FetchProfiles_EntityLayer(benchmark::State &state)
{
    Bench &b = bench();
    double total = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        (void)b.engine->performReadOperation([&](QvCoreDataContext &c) {
            QvEntityRecords found;
            const int rc = b.engine->getProfileWithPredicate(QvPredicate::equals("device.DeviceName", "kb"), "Keyboard", found, &c);
            QVariantList list;
            for (const QvEntityRecord &r : found)
                list.append(r.getDictionaryDetails());
            count = list.size();
            benchmark::DoNotOptimize(list);
            return rc;
        });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (count != kProfiles)
        state.SkipWithError("not every profile was read");
    record(state, "fetch entity", total);
}

void BM_FetchProfiles_PlainSqlite(benchmark::State &state)
{
    Bench &b = bench();
    Plain plain(b.plainPath);
    double total = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        plain.exec("BEGIN");
        QVariantList list = plain.fetch(1);
        plain.exec("COMMIT");
        count = list.size();
        benchmark::DoNotOptimize(list);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (count != kProfiles)
        state.SkipWithError("not every profile was read");
    record(state, "fetch sqlite", total);
}

BENCHMARK(BM_SaveProfiles_EntityLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveProfiles_PlainSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FetchProfiles_EntityLayer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FetchProfiles_PlainSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](const char *what, const char *entity, const char *plain) {
        if (g_secondsPerRun.count(entity) && g_secondsPerRun.count(plain) && g_secondsPerRun[plain] > 0)
            std::printf("%s of %d profiles: entity layer %.1f ms, plain SQLite %.1f ms, ratio %.2f\n", what, kProfiles,
                        g_secondsPerRun[entity] * 1e3, g_secondsPerRun[plain] * 1e3,
                        g_secondsPerRun[entity] / g_secondsPerRun[plain]);
    };
    ratio("save", "save entity", "save sqlite");
    ratio("fetch", "fetch entity", "fetch sqlite");
    return 0;
}

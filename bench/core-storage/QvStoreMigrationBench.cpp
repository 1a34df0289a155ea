// Migrating a version-1 store whose one macro holds a very long recording:
// the step that numbers the events must stay quick as the macro grows.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

using namespace qv;

namespace {

constexpr int kEvents = 300000;

// A version-1 store from the test fixture, with `events` more events in its
// macro "m-1" (which holds 3 already).
bool writeVersion1Store(const QString &path, int events)
{
    QFile fixture(QStringLiteral(QV_CORE_STORAGE_TEST_DIR "/fixtures/QvDataStore-v1.sql"));
    if (!fixture.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QByteArray sql = fixture.readAll();
    const QByteArray more = "INSERT INTO \"Event\" (\"Delay\", \"HID\", \"State\", \"macro\")"
                            " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + QByteArray::number(events) + ") SELECT 10, 4, i % 2, 1 FROM n";
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, more.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The number the migration gave the macro's last event.
qint64 lastSequence(const QString &path)
{
    sqlite3 *db = nullptr;
    qint64 sequence = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT \"Sequence\" FROM \"Event\" ORDER BY \"_pk\" DESC LIMIT 1", -1, &stmt,
                               nullptr)
                == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            sequence = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return sequence;
}

double g_seconds = 0;

void BM_MigrateLongMacro(benchmark::State &state)
{
    const int events = int(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        const QString path = root.path() + QStringLiteral("/.qvData/QvDataStore");
        if (!writeVersion1Store(path, events)) {
            state.SkipWithError("the version-1 store could not be written");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto engine = QvCoreDataUtility::create(path);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (!engine || lastSequence(path) != events + 2) {
            state.SkipWithError("the store was not migrated");
            return;
        }
        engine.reset();
        state.ResumeTiming();
    }
    g_seconds = total / double(state.iterations());
}

BENCHMARK(BM_MigrateLongMacro)->Arg(kEvents / 10)->Arg(kEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nmigrating one macro of %d events: %.2f s\n", kEvents, g_seconds);
    return 0;
}

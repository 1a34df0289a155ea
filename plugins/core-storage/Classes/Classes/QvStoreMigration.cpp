#include "plugins/core-storage/Classes/Classes/QvStoreMigration.h"

#include "plugins/core-storage/Classes/Classes/QvStoreConnectionPool.h"
#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace qv {
namespace {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

bool syncPath(const QString &path, bool directory)
{
    const int fd = ::open(path.toLocal8Bit().constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void removeWithCompanions(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QString QvStoreMigration::stepFilePath(const QString &storePath, const QString &versionName)
{
    // "%@.%@.%@": the store path without its extension, the version, the
    // extension. The store has none, so the name ends in a point.
    const QFileInfo info(storePath);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? storePath : storePath.left(storePath.size() - suffix.size() - 1);
    return stem + u'.' + versionName + u'.' + suffix;
}

bool QvStoreMigration::progressivelyMigrate(const QString &storePath, QString *error)
{
    for (;;) {
        int version = 0;
        bool hasTables = false;
        {
            QString openError;
            auto connection = QvStoreConnectionPool::openConnection(storePath, &openError);
            if (!connection)
                return fail(error, openError);
            if (!QvStoreSchema::readVersion(*connection, version, hasTables))
                return fail(error, QStringLiteral("not a store: ") + connection->lastError());
        }
        if (version == QvStoreSchema::currentVersion())
            return true;
        if (version == 0 && !hasTables)
            return fail(error, QStringLiteral("the store is empty"));
        if (version <= 0 || version > QvStoreSchema::currentVersion())
            return fail(error, QStringLiteral("the store has version %1, which no step reaches").arg(version));
        if (!migrateStep(storePath, version, error))
            return false;
    }
}

bool QvStoreMigration::migrateStep(const QString &storePath, int fromVersion, QString *error)
{
    const QvStoreSchema::Step *step = QvStoreSchema::step(fromVersion + 1);
    if (!step)
        return fail(error, QStringLiteral("no step from version %1").arg(fromVersion));
    const QString stepPath = stepFilePath(storePath, QString::fromUtf8(step->name.data(), qsizetype(step->name.size())));
    // A step file left by an interrupted migration is only a partial copy.
    removeWithCompanions(stepPath);

    {
        auto source = QvStoreConnectionPool::openConnection(storePath, error);
        if (!source)
            return false;
        // Everything committed must be in the main file before it is copied,
        // and its log empty before the file is replaced.
        {
            QvSqliteConnection::Query checkpoint = source->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
            if (!checkpoint.isValid() || checkpoint.step() != SQLITE_ROW || checkpoint.columnInt64(0) != 0)
                return fail(error, QStringLiteral("the store is busy: ") + source->lastError());
        }
        auto target = QvSqliteConnection::open(stepPath, true, error);
        if (!target)
            return false;
        sqlite3_backup *backup = sqlite3_backup_init(target->handle(), "main", source->handle(), "main");
        if (!backup)
            return fail(error, target->lastError());
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            target.reset();
            removeWithCompanions(stepPath);
            return fail(error, QStringLiteral("copying the store failed: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
        }
    }

    {
        auto target = QvStoreConnectionPool::openConnection(stepPath, error);
        if (!target)
            return false;
        QString stepError;
        const bool ok = target->exec("PRAGMA journal_mode = DELETE") && target->exec("BEGIN IMMEDIATE")
            && QvStoreSchema::complete(*target, QvEntityModel::shared(), &stepError)
            && (step->transform.empty()
                || target->exec(QByteArray(step->transform.data(), qsizetype(step->transform.size()))))
            && QvStoreSchema::writeVersion(*target, step->version) && target->exec("COMMIT");
        if (!ok) {
            if (stepError.isEmpty())
                stepError = target->lastError();
            target.reset();
            removeWithCompanions(stepPath);
            return fail(error, QStringLiteral("step to %1 failed: %2").arg(QLatin1String(step->name.data(), qsizetype(step->name.size())), stepError));
        }
    }

    // The old store's log is empty (checkpointed above); it must not be
    // applied to the new file.
    if (!syncPath(stepPath, false))
        return fail(error, QStringLiteral("the step file could not be written out"));
    QFile::remove(storePath + QLatin1String("-wal"));
    QFile::remove(storePath + QLatin1String("-shm"));
    if (std::rename(stepPath.toLocal8Bit().constData(), storePath.toLocal8Bit().constData()) != 0)
        return fail(error, QStringLiteral("the step file could not replace the store"));
    syncPath(QFileInfo(storePath).absolutePath(), true);
    return true;
}

} // namespace qv

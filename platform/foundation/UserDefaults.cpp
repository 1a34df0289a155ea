#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <limits>

#include <sys/stat.h>

namespace qv {

namespace {

// What identifies one version of the file on disk. A write by rename gives a
// new inode, so the inode is compared with the times and size.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // ns
    qint64 changed = 0;  // ns
    bool operator==(const FileStamp &) const = default;
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

bool isValidDomain(const QString &domain)
{
    return !domain.isEmpty() && domain != u"." && domain != u".." && !domain.contains(u'/')
        && !domain.contains(QChar(0));
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

struct UserDefaults::Impl
{
    QString domain;
    QMutex mutex;
    QString path;      // the file the cache belongs to
    FileStamp stamp;   // the file version the cache was read from
    bool loaded = false;
    QVariantMap values;

    QString currentPath() const
    {
        if (!isValidDomain(domain))
            return {};
        return Paths::userPreferences() + u'/' + domain + QStringLiteral(".plist");
    }

    // Brings the cache up to date with the file. Called with the mutex held.
    void refresh()
    {
        const QString now = currentPath();
        if (now != path) {
            path = now;
            loaded = false;
        }
        if (path.isEmpty()) {
            values.clear();
            return;
        }
        const FileStamp current = stampOf(path);
        if (loaded && current == stamp)
            return;
        stamp = current;
        loaded = true;
        values.clear();
        if (!current.exists)
            return;
        QString error;
        const QVariant contents = PropertyList::readFile(path, &error);
        if (contents.typeId() == QMetaType::QVariantMap)
            values = contents.toMap();
        else
            qWarning("UserDefaults: ignoring unreadable %s: %s", qPrintable(path), qPrintable(error));
    }

    // Writes the whole dictionary; the cache changes only when the file did.
    bool store(const QVariantMap &next)
    {
        if (path.isEmpty())
            return false;
        if (!Paths::ensureFolder(QFileInfo(path).path()))
            return false;
        QString error;
        if (!PropertyList::writeFile(path, next, PlistFormat::Xml, &error)) {
            qWarning("UserDefaults: cannot write %s: %s", qPrintable(path), qPrintable(error));
            return false;
        }
        values = next;
        // Another writer may have renamed its file in after ours; reading the
        // file again on the next access is the only safe choice.
        loaded = false;
        return true;
    }
};

UserDefaults::UserDefaults(const QString &domain)
    : d(std::make_unique<Impl>())
{
    d->domain = domain;
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::domain() const
{
    return d->domain;
}

QString UserDefaults::filePath() const
{
    return d->currentPath();
}

QVariant UserDefaults::value(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    d->refresh();
    return d->values.value(key);
}

bool UserDefaults::contains(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    d->refresh();
    return d->values.contains(key);
}

bool UserDefaults::boolValue(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(u"yes", Qt::CaseInsensitive) == 0 || text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"no", Qt::CaseInsensitive) == 0 || text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        if (ok)
            return number != 0;
    }
    return fallback;
}

qint64 UserDefaults::integerValue(const QString &key, qint64 fallback) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::ULongLong: {
        const quint64 number = v.toULongLong();
        return number <= quint64(std::numeric_limits<qint64>::max()) ? qint64(number) : fallback;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = v.toDouble();
        // Outside the range (or NaN) there is no integer to give.
        if (!(number > -9.2e18 && number < 9.2e18))
            return fallback;
        return qint64(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 number = v.toString().trimmed().toLongLong(&ok);
        return ok ? number : fallback;
    }
    default:
        return fallback;
    }
}

double UserDefaults::doubleValue(const QString &key, double fallback) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = v.toString().trimmed().toDouble(&ok);
        return ok ? number : fallback;
    }
    return fallback;
}

QString UserDefaults::stringValue(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString || isNumber(v))
        return v.toString();
    return fallback;
}

QVariantMap UserDefaults::dictionaryValue(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QVariantList UserDefaults::arrayValue(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QByteArray UserDefaults::dataValue(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&d->mutex);
    d->refresh();
    return d->values;
}

bool UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (!value.isValid())
        return false;
    QMutexLocker lock(&d->mutex);
    d->refresh();
    QVariantMap next = d->values;
    next.insert(key, value);
    return d->store(next);
}

bool UserDefaults::remove(const QString &key)
{
    QMutexLocker lock(&d->mutex);
    d->refresh();
    if (d->path.isEmpty())
        return false;
    if (!d->values.contains(key))
        return true;
    QVariantMap next = d->values;
    next.remove(key);
    return d->store(next);
}

} // namespace qv

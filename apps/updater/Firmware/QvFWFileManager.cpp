#include "apps/updater/Firmware/QvFWFileManager.h"

#include "apps/updater/Components/QvPackageCheck.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace qv::updater {

namespace {

const QString kPath = QStringLiteral("FW File Download Path");
const QString kServerVersion = QStringLiteral("Server version");
const QString kProductName = QStringLiteral("ProductName");
const QString kRecord = QStringLiteral("Package Record");

} // namespace

QvFWFileManager::QvFWFileManager(QvFWMgrProtocol *delegate)
    : _delegate(delegate)
    , _worker(std::make_unique<qv::SerialQueue>(QStringLiteral("QvFWFileManager")))
{
}

QvFWFileManager::~QvFWFileManager() = default;

QString QvFWFileManager::firmwareFolder()
{
    return Paths::userApplicationSupport() + QStringLiteral("/Quorvik/.Extras/QvFW/");
}

QString QvFWFileManager::codeFolder()
{
    return firmwareFolder() + QStringLiteral("CodeFiles/");
}

QString QvFWFileManager::listPath()
{
    return firmwareFolder() + QStringLiteral("QvFwMgr.plist");
}

QVariantMap QvFWFileManager::readList()
{
    return QFileInfo(listPath()).isFile() ? PropertyList::readFile(listPath()).toMap() : QVariantMap {};
}

bool QvFWFileManager::writeList(const QVariantMap &list)
{
    if (!QDir().mkpath(firmwareFolder()))
        return false;
    QString error;
    if (PropertyList::writeFile(listPath(), list, PlistFormat::Xml, &error))
        return true;
    qWarning("The firmware list cannot be written: %s", qPrintable(error));
    return false;
}

QString QvFWFileManager::bootloaderFileForPID(quint16 productId)
{
    for (const char *suffix : {".s19", ".hex"}) {
        const QString path = codeFolder() + QString::number(productId) + QLatin1String(suffix);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void QvFWFileManager::addFWDict(quint16 productId, const QString &downloadPath, const QString &fwVersion,
                                const QString &productName, const QVariantMap &record)
{
    QString name = productName;
    if (const qsizetype at = name.indexOf(QStringLiteral("Quorvik ")); at >= 0)
        name.remove(at, 8);
    std::lock_guard guard(_lock);
    _fwInfoDict.insert(QString::number(productId),
                       QVariantMap {{kPath, downloadPath}, {kServerVersion, fwVersion}, {kProductName, name},
                                    {kRecord, record}});
}

bool QvFWFileManager::moveAndUnzipDLFiles()
{
    QVariantMap copy;
    {
        std::lock_guard guard(_lock);
        _processing = true;
        copy.swap(_fwInfoDict);
    }
    QVariantMap installed;
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        if (installEntry(it.key(), it.value().toMap()))
            installed.insert(it.key(), it.value());
    if (!installed.isEmpty())
        constructPlistFromDict(installed);
    {
        std::lock_guard guard(_lock);
        _processing = false;
    }
    return !copy.isEmpty();
}

bool QvFWFileManager::installEntry(const QString &key, const QVariantMap &entry)
{
    const QString download = entry.value(kPath).toString();
    if (download.isEmpty() || !QFileInfo(download).isFile())
        return false;
    QFile source(download);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    source.close();
    const QvPackageCheck::Result check = QvPackageCheck::check(QFileInfo(download).fileName(), bytes,
                                                               entry.value(kRecord).toMap(),
                                                               QvPackageCheck::configuredKey());
    if (!check.ok) {
        qWarning("Firmware for product %s not installed: %s", qPrintable(key), qPrintable(check.message));
        std::lock_guard guard(_lock);
        _refusals.append(check.message);
        _refusedProducts.append(quint16(key.toUInt()));
        return false;
    }
    if (!QDir().mkpath(firmwareFolder()))
        return false;
    // The checked bytes are what is copied and unpacked.
    const QString archive = firmwareFolder() + key + QStringLiteral(".zip");
    QSaveFile copy(archive);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        return false;
    return unzipmovedFile(archive);
}

bool QvFWFileManager::unzipmovedFile(const QString &archivePath)
{
    const ZipArchive::Result result = ZipArchive::extract(archivePath, codeFolder());
    if (!result.ok())
        qWarning("The firmware archive %s cannot be unpacked (%s)", qPrintable(archivePath),
                 qPrintable(result.detail));
    return result.ok();
}

void QvFWFileManager::constructPlistFromDict(const QVariantMap &entries)
{
    QVariantMap list = readList();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        QVariantMap record;
        for (const QString &field : {kServerVersion, kProductName})
            if (entry.contains(field))
                record.insert(field, entry.value(field));
        list.insert(it.key(), record);
    }
    (void)writeList(list);
}

void QvFWFileManager::launchMoveUnzipInThread()
{
    const std::weak_ptr<int> alive = _alive;
    _worker->async([this, alive] {
        if (!moveAndUnzipDLFiles())
            return;
        qv::MainQueue::async([this, alive] {
            if (!alive.expired() && _delegate)
                _delegate->runGetDeviceFW();
        });
    });
}

bool QvFWFileManager::isProcessing() const
{
    std::lock_guard guard(_lock);
    return _processing;
}

QStringList QvFWFileManager::refusals() const
{
    std::lock_guard guard(_lock);
    return _refusals;
}

QList<quint16> QvFWFileManager::takeRefusedProducts()
{
    std::lock_guard guard(_lock);
    return std::exchange(_refusedProducts, {});
}

void QvFWFileManager::waitForWorker()
{
    _worker->sync([] {});
}

} // namespace qv::updater

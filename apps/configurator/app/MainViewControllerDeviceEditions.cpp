// MainViewController: the editions of the connected devices. A query asks
// the engine (request 68) and waits, off the main thread, for the answer
// about its own product; every answer the engine sends is stored, also one
// that comes after its query gave up. Tile changes go to the main queue.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvConfiguratorKeys.h"
#include "apps/configurator/QvNumberValue.h"
#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/app/QvMainThreadHandOff.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "platform/foundation/MainQueue.h"

#include <QFileInfo>

using namespace QvProductSelectorKeys;

namespace {

constexpr char kReturnStatus[] = "ReturnStatus";
constexpr char kDeviceLayout[] = "DeviceLayout";
constexpr char kEditionLayout[] = "EditionLayout";
constexpr char kEditionSupport[] = "EditionSupport";
constexpr char kMinorVersion[] = "MinorVersion";
constexpr char kMajorVersion[] = "MajorVersion";
constexpr char kDefaultEditionReply[] = "defaultDeviceEditionQueryReply";

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

qint64 hexValue(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (QvNumberValue::isNumber(value))
        return value.toLongLong();
    return MainViewController::getIntOfHexStr(value.toString());
}

// The "ProductID" of an engine answer; 0 when it has none.
qint64 answerProductId(const QVariantMap &reply)
{
    const QVariant value = reply.value(QLatin1String(QvConfiguratorKeys::kEngineProductId));
    if (QvNumberValue::isNumber(value))
        return value.toLongLong();
    return value.toString().trimmed().toLongLong();
}

bool isTrue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || value.toString() == u"true" || value.toString().toInt() != 0;
    return value.toBool();
}

} // namespace

QVariantMap MainViewController::connectedDevicesEditionDict() const
{
    std::lock_guard lock(mConnectedDevicesEditionLock);
    return mConnectedDevicesEditionDict;
}

bool MainViewController::hasDeviceEditionSupport(qint64 pid)
{
    const QVariantList installed = QvMainThreadHandOff::run<QVariantList>(
        this, mShuttingDown, [this] { return mProductInstalledList; });
    bool supported = true;
    for (const QVariant &entry : installed) {
        const QVariantMap info = entry.toMap();
        const bool named = hexValue(info, kProductId) == pid
            || (info.contains(QLatin1String(kDockId)) && hexValue(info, kDockId) == pid);
        if (named && info.contains(QLatin1String(kEditionSupport)))
            supported = isTrue(info.value(QLatin1String(kEditionSupport)));
    }
    return supported;
}

void MainViewController::getDeviceEditionAndLayoutWithDevicePID(qint64 pid)
{
    if (!mPluginInterface || !hasDeviceEditionSupport(pid))
        return;
    std::lock_guard serial(mEditionQuerySerial);
    // The wait is for this product's answer only; an earlier query's late
    // answer neither ends it nor is lost (updateDeviceEdition stores it).
    mConditionLockForDeviceEditionQuery.lock();
    if (mShuttingDown) {
        mConditionLockForDeviceEditionQuery.unlock();
        return;
    }
    mQueriedEditionPid = pid;
    mIsQueryingDeviceEdition = true;
    mConditionLockForDeviceEditionQuery.unlockWithCondition(0);

    mPluginInterface->sendPelluxRequestToRemotePort(
        {{QLatin1String(QvConfiguratorKeys::kEngineProductId), pid},
         {QLatin1String(QvConfiguratorKeys::kResponsePortName), QLatin1String(QvShellKeys::kEngineReplyPortName)}},
        QvConfiguratorKeys::kDeviceEditionReply);

    if (!mConditionLockForDeviceEditionQuery.lockWhenCondition(1, std::chrono::milliseconds(kEditionWaitMs)))
        mConditionLockForDeviceEditionQuery.lock();
    mQueriedEditionPid = 0;
    mConditionLockForDeviceEditionQuery.unlockWithCondition(0);
}

void MainViewController::endDeviceEditionQueries()
{
    mConditionLockForDeviceEditionQuery.lock();
    mShuttingDown = true;
    mConditionLockForDeviceEditionQuery.unlockWithCondition(1);
}

// Every engine answer 68, on the reply port's thread, once.
void MainViewController::updateDeviceEdition(const QVariantMap &reply)
{
    const qint64 pid = answerProductId(reply);
    mConditionLockForDeviceEditionQuery.lock();
    const int before = mConditionLockForDeviceEditionQuery.condition();
    const bool awaited = mQueriedEditionPid != 0 && mQueriedEditionPid == pid;
    // A late answer while another product's query waits leaves that query
    // running.
    if (mQueriedEditionPid == 0 || awaited)
        mIsQueryingDeviceEdition = false;
    if (isTrue(reply.value(QLatin1String(kReturnStatus)))) {
        std::lock_guard lock(mConnectedDevicesEditionLock);
        mConnectedDevicesEditionDict.insert(QString::number(pid),
                                            QVariantMap {{QLatin1String(kDeviceEdition),
                                                          reply.value(QLatin1String(kDeviceEdition))}});
    }
    mConditionLockForDeviceEditionQuery.unlockWithCondition(awaited ? 1 : before);
}

QVariantMap MainViewController::getDefaultDeviceEdition(int pid)
{
    const QVariantList installed = QvMainThreadHandOff::run<QVariantList>(
        this, mShuttingDown, [this] { return mProductInstalledList; });
    QVariantMap result;
    for (const QVariant &entry : installed) {
        const QVariantMap product = entry.toMap();
        const QVariantList editions = product.value(QLatin1String(kEditions)).toList();
        bool found = false;
        for (const QVariant &editionEntry : editions) {
            const QVariantMap edition = editionEntry.toMap();
            if (!edition.contains(QLatin1String(kEditionProductId)) || hexValue(edition, kEditionProductId) != pid)
                continue;
            result.insert(QLatin1String(kDeviceEdition), edition.value(QLatin1String(kEditionId)));
            if (edition.contains(QLatin1String(kEditionLayout)))
                result.insert(QLatin1String(kDeviceLayout), edition.value(QLatin1String(kEditionLayout)));
            if (product.contains(QLatin1String(kMinorVersion)) && product.contains(QLatin1String(kMajorVersion))) {
                result.insert(QLatin1String(kMinorVersion), product.value(QLatin1String(kMinorVersion)));
                result.insert(QLatin1String(kMajorVersion), product.value(QLatin1String(kMajorVersion)));
            }
            found = true;
            break;
        }
        if (found)
            break;
    }
    result.insert(QLatin1String(kDefaultEditionReply), true);
    return result;
}

void MainViewController::updateProductInstalledListEditionInfo(const QString &decimalId)
{
    for (qsizetype i = 0; i < mProductInstalledList.size(); ++i) {
        QVariantMap product = mProductInstalledList.at(i).toMap();
        if (QString::number(getIntOfHexStr(text(product, kProductId).toUpper())) != decimalId)
            continue;
        if (const std::optional<QVariantList> overrides = QvProductTileSource::overrideEditions(text(product, kProductName))) {
            product.insert(QLatin1String(kEditions), *overrides);
            mProductInstalledList[i] = product;
        }
        return;
    }
}

void MainViewController::updateProductSelectorPID(int pid, int editionId)
{
    // A plug-in may ask from its reply callbacks: the tables are the main
    // thread's.
    if (!qv::MainQueue::isMainThread() && QCoreApplication::instance()) {
        QPointer<MainViewController> self(this);
        qv::MainQueue::async([self, pid, editionId] {
            if (self)
                self->updateProductSelectorPID(pid, editionId);
        });
        return;
    }
    updateProductInstalledListEditionInfo(QString::number(pid));
    {
        std::lock_guard lock(mConnectedDevicesEditionLock);
        mConnectedDevicesEditionDict.insert(QString::number(pid),
                                            QVariantMap {{QLatin1String(kDeviceEdition), QString::number(editionId)}});
    }
    if (mProductInstalledList.isEmpty())
        return;

    QPointer<MainViewController> self(this);
    auto applyToTile = [self](const QVariantMap &edition, const QvProductTileSource::Pictures &pictures,
                              const QVariantMap &product) {
        const QString name = text(edition, kEditionName);
        const QString tilePid = text(edition, kEditionProductId);
        qv::MainQueue::async([self, name, pictures, tilePid] {
            if (self && self->mProductSelectorViewController)
                self->mProductSelectorViewController->setNewProductName(name, pictures.on, pictures.off, tilePid);
        });
        qv::MainQueue::async([self, product] {
            if (self)
                self->checkForRedemptionCodeSupport(product);
        });
    };

    for (const QVariant &entry : std::as_const(mProductInstalledList)) {
        const QVariantMap product = entry.toMap();
        const QVariant editions = product.value(QLatin1String(kEditions));
        if (editions.typeId() != QMetaType::QVariantList || editions.toList().isEmpty())
            continue;
        const QString productName = text(product, kProductName);
        const QString bundle = QvProductTileSource::bundlePath(productName);
        for (const QVariant &editionEntry : editions.toList()) {
            const QVariantMap edition = editionEntry.toMap();
            const qint64 editionPid = hexValue(edition, kEditionProductId);
            const QString image = text(edition, kEditionImageName);
            if (editionId > 0 && editionPid == pid && edition.value(QLatin1String(kEditionId)).toInt() == editionId) {
                QvProductTileSource::Pictures pictures;
                if (QvProductTileSource::overrideEditions(productName)) {
                    const QString folder = QvProductTileSource::editionFolder(productName, editionId);
                    if (!folder.isEmpty() && QvProductTileSource::isPlainName(image)) {
                        const QString on = folder + u'/' + image + QLatin1String("_ON.png");
                        const QString off = folder + u'/' + image + QLatin1String(".png");
                        pictures = {QFileInfo(on).isFile() ? on : QString(), QFileInfo(off).isFile() ? off : QString()};
                    }
                } else {
                    pictures = QvProductTileSource::bundlePictures(bundle, image);
                }
                if (edition.contains(QLatin1String(kEditionHelpFile))) {
                    const QString key = QString::number(pid);
                    QVariantMap tile = mConnectedDevicesWithEdition.value(key).toMap();
                    tile.insert(QLatin1String(kHelpFile), edition.value(QLatin1String(kEditionHelpFile)));
                    tile.insert(QLatin1String(kItemName), edition.value(QLatin1String(kEditionName)));
                    mConnectedDevicesWithEdition.insert(key, tile);
                }
                applyToTile(edition, pictures, product);
                continue;
            }
            if (editionId == 0 && edition.value(QLatin1String(kEditionId)).toInt() == 0 && editionPid == pid) {
                if (bundle.isEmpty() || !QFileInfo(bundle).isDir())
                    return;
                applyToTile(edition, QvProductTileSource::bundlePictures(bundle, image), product);
                return;
            }
        }
    }
}

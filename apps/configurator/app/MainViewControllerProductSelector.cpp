// MainViewController: the device tile strip and the tiles of the installed
// products.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorView.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "platform/foundation/MainQueue.h"

#include <QFileInfo>

using namespace QvProductSelectorKeys;

namespace {

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

quint32 valueOf(const QString &hex)
{
    return QvProductSelectorViewController::getIntOfHexStr(hex);
}

QString decimal(const QString &hex)
{
    return QString::number(valueOf(hex));
}

// An edition's name and pictures over the tile's defaults.
struct TileStart
{
    QString name;
    QvProductTileSource::Pictures pictures;
    QString helpFile; // null: none
};

void takeEdition(TileStart &tile, const QVariantMap &edition, QvProductTileSource::Pictures pictures)
{
    tile.name = text(edition, kEditionName);
    tile.pictures = std::move(pictures);
}

} // namespace

void MainViewController::createProductSelector()
{
    if (mProductSelectorViewController)
        return;
    mProductSelectorViewController = std::make_unique<QvProductSelectorViewController>(mServices.poster);
    QWidget *view = mProductSelectorViewController->view();
    view->setGeometry(0, 0, view->width(), view->height());
    if (mProductSelectorHolderView) {
        view->setParent(mProductSelectorHolderView);
        view->show();
    }
    mProductSelectorViewController->setProductSelectorViewControllerDelegate(this);
}

void MainViewController::setConnectedDevicesEditionDict(const QVariantMap &editions)
{
    std::lock_guard lock(mConnectedDevicesEditionLock);
    mConnectedDevicesEditionDict = editions;
}

QVariantMap MainViewController::connectedDeviceEdition(const QString &decimalId) const
{
    std::lock_guard lock(mConnectedDevicesEditionLock);
    return mConnectedDevicesEditionDict.value(decimalId).toMap();
}

bool MainViewController::isDeviceConnectedWithPID(qint64 pid) const
{
    for (const QVariant &device : mConnectedDevices) {
        if (device.toLongLong() == pid)
            return true;
    }
    return false;
}

void MainViewController::setupProductSelectorView(const QVariantList &connectedIds)
{
    if (mProductInstalledList.isEmpty() || !mProductSelectorViewController)
        return;
    QvProductSelectorViewController &strip = *mProductSelectorViewController;
    for (const QVariant &entry : std::as_const(mProductInstalledList)) {
        const QVariantMap product = entry.toMap();
        const QString name = text(product, kProductName);
        const QString bundle = QvProductTileSource::bundlePath(name);
        const QString wired = text(product, kProductId);
        const bool hasDock = product.contains(QLatin1String(kDockId));
        const QString dock = text(product, kDockId);
        const QVariant editions = product.value(QLatin1String(kEditions));

        // 1, 2. The defaults, then the connected edition's name and pictures.
        TileStart tile {text(product, kProductionIdentification), QvProductTileSource::bundlePictures(bundle, name), {}};
        QVariantMap edition = connectedDeviceEdition(decimal(wired));
        if (edition.isEmpty() && hasDock)
            edition = connectedDeviceEdition(decimal(dock));
        if (!edition.isEmpty()) {
            const int number = edition.value(QLatin1String(kDeviceEdition)).toInt();
            const QString folder = QvProductTileSource::editionFolder(name, number);
            if (number == 0) {
                if (const auto found = QvProductTileSource::findEdition(editions, number)) {
                    takeEdition(tile, *found, QvProductTileSource::bundlePictures(bundle, text(*found, kEditionImageName)));
                    if (found->contains(QLatin1String(kEditionHelpFile)))
                        tile.helpFile = text(*found, kEditionHelpFile);
                }
            } else if (!folder.isEmpty() && QFileInfo::exists(folder)) {
                const QVariantList overrides = QvProductTileSource::overrideEditions(name).value_or(QVariantList());
                if (const auto found = QvProductTileSource::findEdition(overrides, number))
                    takeEdition(tile, *found,
                                QvProductTileSource::folderFirstPictures(folder, bundle, text(*found, kEditionImageName)));
            } else if (const auto found = QvProductTileSource::findEdition(editions, number)) {
                if (found->contains(QLatin1String(kEditionHelpFile)))
                    tile.helpFile = text(*found, kEditionHelpFile);
                takeEdition(tile, *found,
                            QvProductTileSource::folderFirstPictures(folder, bundle, text(*found, kEditionImageName)));
            }
        }

        // 3, 4.
        QVariantMap info = QvProductTileSource::tileInfo(tile.name, tile.pictures, wired, tile.helpFile);
        registerDeviceConnectDisconnectNotification(valueOf(wired));
        if (hasDock)
            registerDeviceConnectDisconnectNotification(valueOf(dock));

        // 5. A tile under the wired id, or under the dock id when only the
        // dock is connected.
        if (!strip.checkIfProductPIDHasBeenAdded(wired) || (hasDock && !strip.checkIfProductPIDHasBeenAdded(dock))) {
            std::optional<QString> found;
            for (const QVariant &id : connectedIds) {
                const quint32 value = quint32(id.toLongLong());
                if (value == valueOf(wired)) {
                    found = wired;
                    break;
                }
                if (hasDock && value == valueOf(dock))
                    found = dock;
            }
            if (found) {
                info.insert(QLatin1String(kPid), *found);
                strip.addProduct(std::make_shared<QVariantMap>(info));
                mConnectedDevicesWithEdition.insert(decimal(*found), info);
            }
            continue;
        }

        // 6. A connected edition of a product whose tiles are shown.
        if (editions.typeId() != QMetaType::QVariantList)
            continue;
        bool searched = false;
        for (const QVariant &id : connectedIds) {
            for (const QVariant &entryEdition : editions.toList()) {
                const QVariantMap candidate = entryEdition.toMap();
                const QString editionId = text(candidate, kEditionProductId);
                if (valueOf(editionId) != quint32(id.toLongLong()))
                    continue;
                searched = true;
                if (!strip.checkIfProductPIDHasBeenAdded(editionId)) {
                    const auto pictures =
                        QvProductTileSource::bundlePictures(bundle, text(candidate, kEditionImageName));
                    QVariantMap editionInfo = QvProductTileSource::tileInfo(
                        text(candidate, kEditionName), pictures, editionId, info.value(QLatin1String(kHelpFile)).toString());
                    strip.addProduct(std::make_shared<QVariantMap>(editionInfo));
                    mConnectedDevicesWithEdition.insert(decimal(editionId), editionInfo);
                }
                break;
            }
            if (searched)
                break;
        }
    }
}

void MainViewController::addDeviceToProductSelectorWithBundleName(const QString &product, const QString &deviceName,
                                                                  const QString &pid)
{
    mHasFinishedAddingDeviceToProductSelector = false;
    const QString bundle = QvProductTileSource::bundlePath(product);
    TileStart start {deviceName, QvProductTileSource::bundlePictures(bundle, product), {}};
    QPointer<MainViewController> self(this);
    mTileQueue.start([this, self, product, bundle, pid, start]() mutable {
        // The edition query waits for the engine (or its time-out) here.
        getDeviceEditionAndLayoutWithDevicePID(valueOf(pid));
        const QVariantMap edition = connectedDeviceEdition(decimal(pid));
        const int number = edition.value(QLatin1String(kDeviceEdition)).toInt();
        const QVariantMap productInfo = QvProductTileSource::bundleProductInfo(bundle, product);
        if (number > 0) {
            const QVariant editions = QvProductTileSource::overrideEditions(product).value_or(
                productInfo.value(QLatin1String(kEditions)).toList());
            if (const auto found = QvProductTileSource::findEdition(editions, number))
                takeEdition(start, *found,
                            QvProductTileSource::folderFirstPictures(QvProductTileSource::editionFolder(product, number),
                                                                     bundle, text(*found, kEditionImageName)));
        } else if (const auto found =
                       QvProductTileSource::findEdition(productInfo.value(QLatin1String(kEditions)), number)) {
            takeEdition(start, *found, QvProductTileSource::bundlePictures(bundle, text(*found, kEditionImageName)));
        }
        const QVariantMap info = QvProductTileSource::tileInfo(start.name, start.pictures, pid);
        qv::MainQueue::async([self, pid, info] {
            if (!self)
                return;
            // A device that went away meanwhile gets no tile, and later
            // attaches do not wait for it.
            if (self->isDeviceConnectedWithPID(valueOf(pid)) && self->mProductSelectorViewController)
                self->mProductSelectorViewController->addProduct(std::make_shared<QVariantMap>(info));
            self->mHasFinishedAddingDeviceToProductSelector = true;
            self->tileAdditionFinished();
        });
    });
}

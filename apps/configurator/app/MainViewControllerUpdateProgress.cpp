// MainViewController: the updater's notices of downloads, installations,
// cancelled downloads and newly found devices, shown on the device tiles.
// Main thread; the tile changes are queued to the main queue in the order
// of the steps, so that a finished installation's 100 % is set before its
// bar is hidden.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvNumberValue.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "platform/foundation/MainQueue.h"

#include <QFileInfo>
#include <QLabel>

using namespace QvProductSelectorKeys;

namespace {

constexpr char kDownloadArray[] = "PELLUX_DOWNLOAD_UPDATE_ARRAY";
constexpr char kBytesToDownload[] = "PELLUX_TOTAL_BYTES_TO_DOWNLOAD";
constexpr char kBytesDownloaded[] = "PELLUX_TOTAL_BYTES_DOWNLOADED";
constexpr char kDownloadPid[] = "PELLUX_DOWNLOAD_PID";
constexpr char kDownloadFinished[] = "PELLUX_IS_FINISH_DOWNLOADING";
constexpr char kDownloadName[] = "PELLUX_DOWNLOAD_PRODUCT_NAME";
constexpr char kInstallArray[] = "PELLUX_INSTALL_UPDATE_ARRAY";
constexpr char kToInstall[] = "PELLUX_NUMBER_OF_COMPONENTS_TO_INSTALL";
constexpr char kInstalled[] = "PELLUX_NUMBER_OF_COMPONENTS_INSTALLED";
constexpr char kInstallPid[] = "PELLUX_INSTALL_PID";
constexpr char kInstallEdition[] = "PELLUX_INSTALL_EDITION_ID";
constexpr char kInstallFinished[] = "PELLUX_IS_FINISH_INSTALLING";
constexpr char kInstallName[] = "PELLUX_INSTALL_PRODUCT_NAME";
// A finished download waits for its installation on a bar of this range.
constexpr double kInstallWaitRange = 5.0;

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

// "0x" and four upper-case digits: downloads and installations.
QString progressId(quint16 pid)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(pid, 4, 16, QLatin1Char('0')).toUpper();
}

// "0x00" and lower-case digits: new devices and cancellations.
QString noticeId(qint64 pid)
{
    return QStringLiteral("0x00") + QString::number(pid, 16);
}

// The percentage, cut off; 0 for a total of 0.
qint64 percent(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    return done * 100 / total;
}

bool isTrue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || value.toString() == u"true" || value.toString().toInt() != 0;
    return value.toBool();
}

// The first entry of the notice's array; none for a missing or empty one.
std::optional<QVariantMap> firstEntry(const QVariantMap &userInfo, const char *arrayKey)
{
    const QVariantList entries = userInfo.value(QLatin1String(arrayKey)).toList();
    if (entries.isEmpty() || entries.first().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return entries.first().toMap();
}

bool hasAll(const QVariantMap &entry, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (!entry.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

} // namespace

void MainViewController::rcvListenDownloadUpdateData(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty() || !mProductSelectorViewController)
        return;
    const std::optional<QVariantMap> entry = firstEntry(userInfo, kDownloadArray);
    if (!entry || driverNeedsApprovalToLoad())
        return;
    if (!hasAll(*entry, {kBytesToDownload, kDownloadPid, kDownloadFinished, kDownloadName}))
        return;
    const qint64 total = entry->value(QLatin1String(kBytesToDownload)).toLongLong();
    const qint64 done = entry->value(QLatin1String(kBytesDownloaded)).toLongLong();
    const QString pid = progressId(quint16(entry->value(QLatin1String(kDownloadPid)).toUInt()));
    const bool finished = isTrue(entry->value(QLatin1String(kDownloadFinished)));
    const QString name = text(*entry, kDownloadName);

    if (mConnectQuorvikDeviceLabel)
        mConnectQuorvikDeviceLabel->hide();
    QvProductSelectorViewController &strip = *mProductSelectorViewController;
    if (!strip.checkIfProductPIDHasBeenAdded(pid)) {
        strip.addProduct(std::make_shared<QVariantMap>(QVariantMap {
            {QLatin1String(kItemState), false},
            {QLatin1String(kIsUpdating), false},
            {QLatin1String(kIsEnabled), true},
            {QLatin1String(kPid), pid},
            {QLatin1String(kItemName), name},
        }));
    }
    if (strip.hasLayoutProducts())
        strip.showProgressOfProductWithPID(pid);
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self, name, pid, finished, total, done] {
        if (!self || !self->mProductSelectorViewController)
            return;
        if (finished)
            self->mProductSelectorViewController->updateProgressWithName(
                name, pid, 0, 0, kInstallWaitRange, QStringLiteral("Installing %1%").arg(0));
        else
            self->mProductSelectorViewController->updateProgressWithName(
                name, pid, double(done), 0, double(total), QStringLiteral("Downloading %1%").arg(percent(done, total)));
    });
}

void MainViewController::rcvListenInstallUpdateData(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty() || !mProductSelectorViewController)
        return;
    const std::optional<QVariantMap> entry = firstEntry(userInfo, kInstallArray);
    if (!entry || driverNeedsApprovalToLoad())
        return;
    if (!hasAll(*entry, {kToInstall, kInstalled, kInstallPid, kInstallFinished, kInstallName}))
        return;
    const qint64 total = entry->value(QLatin1String(kToInstall)).toLongLong();
    const qint64 done = entry->value(QLatin1String(kInstalled)).toLongLong();
    const quint16 pidValue = quint16(entry->value(QLatin1String(kInstallPid)).toUInt());
    const QString pid = progressId(pidValue);
    const QString decimalPid = QString::number(pidValue);
    const QString edition = QString::number(entry->value(QLatin1String(kInstallEdition)).toInt());
    const bool finished = isTrue(entry->value(QLatin1String(kInstallFinished)));
    const QString name = text(*entry, kInstallName);

    const std::optional<QVariantMap> info = getInstalledProductInfoDictWithPID(decimalPid);
    const QString product = info ? text(*info, kProductName) : QString();
    const QString bundle = QvProductTileSource::bundlePath(product);
    const bool bundleExists = !bundle.isEmpty() && QFileInfo(bundle).isDir();
    const QvProductTileSource::Pictures pictures =
        bundleExists ? QvProductTileSource::bundlePictures(bundle, product) : QvProductTileSource::Pictures {};

    QPointer<MainViewController> self(this);
    auto onStrip = [self](std::function<void(QvProductSelectorViewController &)> work) {
        qv::MainQueue::async([self, work] {
            if (self && self->mProductSelectorViewController)
                work(*self->mProductSelectorViewController);
        });
    };
    auto setPictures = [&] {
        onStrip([name, pid, pictures](QvProductSelectorViewController &strip) {
            strip.setProduct(name, pid, pictures.on, pictures.off);
        });
    };

    if (!finished) {
        if (bundleExists)
            setPictures();
        onStrip([name, pid, done, total](QvProductSelectorViewController &strip) {
            strip.updateProgressWithName(name, pid, double(done), 0, double(total),
                                         QStringLiteral("Installing %1%").arg(percent(done, total)));
        });
        return;
    }

    // 1. 100 %, then the bar goes, then its label.
    onStrip([name, pid, done, total](QvProductSelectorViewController &strip) {
        strip.updateProgressWithName(name, pid, double(done), 0, double(total), QStringLiteral("Installing %1%").arg(100));
        strip.hideProgressOfProductWithPID(pid);
        strip.updateProgressWithName(name, pid, double(done), 0, double(total), QString());
    });
    // 2.
    registerDeviceConnectDisconnectNotification(pidValue);
    // 3. Taken into the installed products once.
    if (info) {
        bool listed = false;
        for (const QVariant &known : std::as_const(mProductInstalledList)) {
            const QVariantMap entryInfo = known.toMap();
            if (text(entryInfo, kProductName) == product
                && getIntOfHexStr(text(entryInfo, kProductId)) == getIntOfHexStr(text(*info, kProductId)))
                listed = true;
        }
        if (!listed)
            mProductInstalledList.append(*info);
    }
    // 4.
    if (!isDeviceAddToListOfConnectedDevices(pidValue)) {
        mConnectedDevices.append(qint64(pidValue));
        reloadAllProductInterdeviceSupportList();
        setupDeviceListLightingManualSyncInfo();
        setupConnectedDeviceDefaultSettingsInfo();
        refreshPluginManualSyncDeviceList();
        refreshPluginManualSyncTriColorDeviceList();
        refreshPluginDefaultSettingsList();
    }
    // The plug-in of the installed product is shown and its tile chosen.
    auto showInstalled = [&] {
        if (mConnectQuorvikDeviceLabel)
            mConnectQuorvikDeviceLabel->hide();
        setCurrentProductLoadedInfo(*info);
        const QString dock = info->contains(QLatin1String(kDockId)) ? text(*info, kDockId) : QString();
        const QString wired = text(*info, kProductId);
        loadProductBundleWithName(product, pid, dock, wired);
        if (mProductSelectorViewController)
            mProductSelectorViewController->selectProductWithPID(wired);
    };
    if (mCurrentProductController) {
        // 5. Another product is shown: its edition is taken, and it is
        // replaced only when it was the one connected device.
        updateProductSelectorPID(pidValue, edition.toInt());
        if (mConnectedDevices.size() <= 1 && bundleExists && info && info->contains(QLatin1String(kProductId)))
            showInstalled();
    } else {
        // 6.
        if (bundleExists) {
            setPictures();
            QVariantMap tile {
                {QLatin1String(kItemName), name},
                {QLatin1String(kItemState), false},
                {QLatin1String(kIsUpdating), false},
                {QLatin1String(kIsEnabled), true},
                {QLatin1String(kImageOn), pictures.on},
                {QLatin1String(kImageOff), pictures.off},
                {QLatin1String(kPid), pid},
                {QLatin1String(kHelpFile), QString()},
                {QLatin1String(kNeedsUpdate), false},
            };
            mConnectedDevicesWithEdition.insert(decimalPid, tile);
        }
        if (info && info->contains(QLatin1String(kProductId)))
            showInstalled();
    }
    // 7.
    std::lock_guard lock(mConnectedDevicesEditionLock);
    mConnectedDevicesEditionDict.insert(decimalPid, QVariantMap {{QLatin1String(kDeviceEdition), edition}});
}

void MainViewController::rcvDownloadCancelledNotification(const QVariantMap &userInfo)
{
    if (!mProductSelectorViewController)
        return;
    QPointer<MainViewController> self(this);
    for (const QVariant &id : userInfo.value(QLatin1String(QvShellKeys::kConnectedDevicesList)).toList()) {
        const QString pid = noticeId(id.toLongLong());
        if (!mProductSelectorViewController->checkIfProductPIDHasBeenAdded(pid))
            continue;
        qv::MainQueue::async([self, pid] {
            if (self && self->mProductSelectorViewController)
                self->mProductSelectorViewController->removeProductWithPID(pid);
        });
    }
}

void MainViewController::rcvNewPelluxDeviceConnected(const QVariantMap &userInfo)
{
    if (!hasAll(userInfo, {kNewDevicePid, kNewDeviceProductName, kDeviceNeedsUpdate}) || !mProductSelectorViewController)
        return;
    QPointer<MainViewController> self(this);
    qv::MainQueue::async([self] {
        if (self && self->mConnectQuorvikDeviceLabel)
            self->mConnectQuorvikDeviceLabel->hide();
    });
    const QString pid = noticeId(userInfo.value(QLatin1String(kNewDevicePid)).toLongLong());
    if (mProductSelectorViewController->checkIfProductPIDHasBeenAdded(pid))
        return;
    mProductSelectorViewController->addProduct(std::make_shared<QVariantMap>(QVariantMap {
        {QLatin1String(kItemState), false},
        {QLatin1String(kIsUpdating), true},
        {QLatin1String(kIsEnabled), true},
        {QLatin1String(kPid), pid},
        {QLatin1String(kNewDeviceType), userInfo.value(QLatin1String(kNewDeviceType))},
        {QLatin1String(kNeedsUpdate), true},
        {QLatin1String(kItemName), userInfo.value(QLatin1String(kNewDeviceProductName))},
    }));
}

// The firmware update flow: a device that showed up in its bootloader asks
// for its firmware, the forced start once that firmware is unpacked, the
// flashing runs on the flashing queue (one at a time) with a single retry of
// a forced run that failed without a report, the flashers' device access
// forwarded to the device detector, and their reports turned into signal 20
// for the firmware window. A run starts only when the bootloader that is
// held serves the product of the image. The flashers report from the run's
// thread; the flags and signals are handled on the main thread, in order.
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UpdateWindows/QvUpdateSignalKeys.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

namespace qv::updater {

namespace {

constexpr int kFirmwareSignal = 20;

} // namespace

void QvUpdaterMainController::downloadFWForBootLoaderDevicesWithPID(quint16 productId)
{
    if (!_isOnline)
        return;
    if (productId == 55) {
        const QString version55 = _deviceConnect ? _deviceConnect->getFWVersion(55) : QString();
        const QString version53 = _deviceConnect ? _deviceConnect->getFWVersion(53) : QString();
        const QString name55 = dataSyncController() ? dataSyncController()->getProductNameForPID(55) : QString();
        const QString name53 = dataSyncController() ? dataSyncController()->getProductNameForPID(53) : QString();
        if ((name55.isEmpty() && !name53.isEmpty())
            || (!name55.isEmpty() && !name53.isEmpty() && !version55.isNull() && version53.isNull()))
            productId = 53;
    }
    managePelluxServices({QVariantMap {{QStringLiteral("Device Product ID"), productId}}, 1001});
    _forceFlashFW = true;
    _isUpdatingFW = true;
}

std::shared_ptr<QvUpdaterSheath> QvUpdaterMainController::makeBootloaderFlasher()
{
    std::shared_ptr<QvUpdaterSheath> flasher = _services.makeFWUpdater ? _services.makeFWUpdater(*this) : nullptr;
    if (!flasher)
        return nullptr;
    flasher->set_isConnected(true);
    flasher->set_productName(_forceFlashProductName);
    flasher->set_productID(_forceFlashProductID);
    (void)flasher->turnToBootloader(_forceFlashProductID, true);
    return flasher;
}

void QvUpdaterMainController::forceFlashStart()
{
    if (_qvFWFileMgr && _qvFWFileMgr->takeRefusedProducts().contains(_forceFlashProductID)) {
        // Its package was refused: nothing of it is flashed.
        endFirmwareUpdateAsCancelled(_forceFlashProductName);
        return;
    }
    if (_forceFlashProductID != 0 && _conexantFWUpdater && _conexantFWUpdater->isSupportedPID(_forceFlashProductID)
        && _services.makeConexantFWUpdater)
        _conexantFWUpdater = _services.makeConexantFWUpdater(*this);
    _fwUpdater = makeBootloaderFlasher();
    _isUpdatingFW = true;
    const bool conexant = _conexantFWUpdater && _conexantFWUpdater->isSupportedPID(_forceFlashProductID);
    if (!conexant && _deviceConnect && _deviceConnect->_isDeviceConnected()
        && _deviceConnect->bootloaderRelease() != _forceFlashProductID) {
        // The bootloader that is there serves another product: the update
        // cannot go on. (Without a bootloader yet, its arrival starts the run.)
        endFirmwareUpdateAsCancelled(_forceFlashProductName);
        return;
    }
    startFlashing();
}

void QvUpdaterMainController::startFlashing()
{
    if (_conexantFWUpdater && _conexantFWUpdater->isSupportedPID(_forceFlashProductID)) {
        const QString file =
            QvFWFileManager::codeFolder() + QString::number(_forceFlashProductID) + QStringLiteral(".s37");
        if (_conexantFWUpdater->setProductID(_forceFlashProductID, _forceFlashProductName, file, _forceFlashFW)) {
            std::shared_ptr<QvConexantFWUpdater> flasher = _conexantFWUpdater;
            runFlasher([flasher] { return flasher->startFlashingProcess(); });
            return;
        }
    }
    if (!_fwUpdater || _forceFlashProductID == 0)
        return;
    // A bootloader serving another product, or an image left from another
    // product, gets nothing.
    if (!_deviceConnect || !_deviceConnect->_isDeviceConnected()
        || _deviceConnect->bootloaderRelease() != _forceFlashProductID
        || _fwUpdater->productID() != _forceFlashProductID)
        return;
    _fwUpdater->set_isConnected(true);
    std::shared_ptr<QvUpdaterSheath> flasher = _fwUpdater;
    if (_forceFlashProductID == QvUpdaterSheath::kTolvaneProductID)
        runFlasher([flasher] { return flasher->startFlashingProcessForTolvane(); });
    else
        runFlasher([flasher] { return flasher->startFlashingProcess(); });
}

void QvUpdaterMainController::runFlasher(std::function<int()> run)
{
    if (!_flashQueue)
        _flashQueue = std::make_unique<qv::SerialQueue>(QStringLiteral("firmware flashing"));
    const std::weak_ptr<int> alive = _lifetime;
    _flashQueue->async([this, alive, run = std::move(run)] {
        _flashReported = false;
        const int result = run();
        const bool reported = _flashReported;
        qv::MainQueue::async([this, alive, result, reported] {
            if (!alive.expired())
                finishFlashingRun(result, reported);
        });
    });
}

void QvUpdaterMainController::finishFlashingRun(int result, bool reported)
{
    if (result == 0 || reported)
        return;
    if (_forceFlashFW && !_forceFlashProductName.isEmpty()) {
        // One retry with a new flasher and the image loaded again.
        if (_conexantFWUpdater && _conexantFWUpdater->isSupportedPID(_forceFlashProductID)) {
            if (_services.makeConexantFWUpdater)
                _conexantFWUpdater = _services.makeConexantFWUpdater(*this);
        } else {
            _fwUpdater = makeBootloaderFlasher();
        }
        _isUpdatingFW = true;
        startFlashing();
        _forceFlashFW = false;
        return;
    }
    // The update is over for the user even though the run said nothing.
    endFirmwareUpdateAsCancelled(_forceFlashProductName);
}

void QvUpdaterMainController::endFirmwareUpdateAsCancelled(const QString &productName)
{
    _fwupdateCancelled = true;
    _isUpdatingFW = false;
    _forceFlashFW = false;
    postFirmwareSignal({{QLatin1String(updatesignal::kFirmwareValue), 0.0},
                        {QLatin1String(updatesignal::kFirmwareProductName), productName},
                        {QLatin1String(updatesignal::kFirmwareFlag), true},
                        {QLatin1String(updatesignal::kFirmwareFailed), true}});
}

void QvUpdaterMainController::postFirmwareSignal(const QVariantMap &keys)
{
    if (!_delegate)
        return;
    QVariantMap signal = keys;
    signal.insert(QLatin1String(constants::kCommandKey), kFirmwareSignal);
    _delegate->responseFromMainController(signal);
}

void QvUpdaterMainController::waitForFlashing()
{
    if (_flashQueue)
        _flashQueue->sync([] {});
}

bool QvUpdaterMainController::connectToDevice(quint16 productId)
{
    return _deviceConnect && _deviceConnect->connectToDevice(productId);
}

int QvUpdaterMainController::writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                           quint8 *data)
{
    return _deviceConnect ? _deviceConnect->writeToDevice(request, value, index, length, data)
                          : QvUpdaterSheath::kIOReturnError;
}

int QvUpdaterMainController::readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                            quint8 *data)
{
    return _deviceConnect ? _deviceConnect->readFromDevice(request, value, index, length, data)
                          : QvUpdaterSheath::kIOReturnError;
}

bool QvUpdaterMainController::isThisDeviceConnected(quint16 productId)
{
    return _deviceConnect && _deviceConnect->_isDeviceConnected()
        && _deviceConnect->bootloaderRelease() == productId;
}

void QvUpdaterMainController::postupdateBar(double points, bool isFinish, const QString &productName)
{
    if (isFinish)
        _flashReported = true;
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, points, isFinish, productName] {
        if (alive.expired())
            return;
        if (isFinish)
            _isUpdatingFW = false;
        _fwupdateCancelled = false;
        postFirmwareSignal(
            {{QLatin1String(updatesignal::kFirmwareValue), points},
             {QLatin1String(updatesignal::kFirmwareProductName),
              productName.isEmpty() ? QStringLiteral("Quorvik Device") : productName},
             {QLatin1String(updatesignal::kFirmwareFlag), isFinish}});
    });
}

void QvUpdaterMainController::postFWUpdaterCancelledWithProductName(const QString &productName)
{
    _flashReported = true;
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, productName] {
        if (!alive.expired())
            endFirmwareUpdateAsCancelled(productName);
    });
}

void QvUpdaterMainController::setFWUpdatingCancelled()
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive] {
        if (!alive.expired())
            _fwupdateCancelled = true;
    });
}

} // namespace qv::updater

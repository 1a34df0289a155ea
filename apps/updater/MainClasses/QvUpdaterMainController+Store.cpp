// The main controller's store side: the cloud's items written into the store
// through the store bridge, the batch notices that frame a pull, and what
// the bridge asks of the controller.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/MainQueueTimer.h"

#include <chrono>

namespace qv::updater {
namespace {

using namespace std::chrono_literals;

const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kContents = QStringLiteral("Contents");
const QString kProduct = QStringLiteral("Product");
const QString kData = QStringLiteral("Data");
const QString kDeviceName = QStringLiteral("DeviceName");
const QString kSaveTimestamp = QStringLiteral("SaveTimestamp");

// The pause before each batch end of postEndedForAllDevices.
constexpr auto kBatchEndPause = 500ms;

} // namespace

int QvUpdaterMainController::postDataToCoreData(const QVariantMap &item, int postType)
{
    switch (postType) {
    case StorePostMacro:
    case StorePostProfile:
    case StorePostInterDevice:
    case StorePostCalibration:
    case StorePostRGBTier:
    case StorePostRGBLayer:
    case StorePostRGBLayerList: return coreDataController() ? coreDataController()->pushToCoreData(item, postType) : 2;
    default: return 0;
    }
}

int QvUpdaterMainController::postOfflineToCD(const QVariantMap &entry, int postType)
{
    if (!entry.contains(kName) || !entry.contains(kPath) || !entry.contains(kContents))
        return 2;
    const QString product = entry.value(kProduct).toString();
    if (coreDataController())
        (void)coreDataController()->addDeviceWithDetails({{kDeviceName, product}});
    const QString document = QString::fromUtf8(QByteArray::fromBase64(entry.value(kContents).toByteArray()));
    QVariantMap item {{kName, entry.value(kName)}, {kPath, entry.value(kPath)}, {kProduct, product}};
    if (entry.contains(kSaveTimestamp))
        item.insert(kSaveTimestamp, entry.value(kSaveTimestamp));
    item.insert(kData, product == QLatin1String(QvSettingsXMLUtilities::kMacros) ? callMacroXMLconverter(document)
                                                                               : callProfileXMLconverter(document));
    return postDataToCoreData(item, postType);
}

void QvUpdaterMainController::callCDBatchUpdateStartForDevice(const QString &device)
{
    if (!coreDataController() || device.isEmpty())
        return;
    ++_postedBatchUpdate;
    coreDataController()->callStartBatchUpdate(device);
}

void QvUpdaterMainController::callCDBatchUpdateEndForDevice(const QString &device)
{
    if (coreDataController() && !device.isEmpty()) {
        _postedBatchUpdate = std::max(0, _postedBatchUpdate - 1);
        QvCoreDataController *bridge = coreDataController();
        qv::MainQueue::sync([bridge, device] { bridge->callEndBatchUpdate(device); });
    }
    if (_postedBatchUpdate == 0)
        postDonetoMainNavigation();
}

void QvUpdaterMainController::postEndedForAllDevices()
{
    if (!coreDataController())
        return;
    // One end every half second, the account-wide macros last, on timers
    // rather than holding up the main thread.
    QStringList devices = connectedProductNames();
    devices.append(QLatin1String(QvSettingsXMLUtilities::kMacros));
    const std::weak_ptr<int> alive = _lifetime;
    for (qsizetype index = 0; index < devices.size(); ++index) {
        qv::MainQueueTimer::after(kBatchEndPause * (index + 1), [this, alive, device = devices.at(index)] {
            if (!alive.expired() && coreDataController())
                coreDataController()->callEndBatchUpdate(device);
        });
    }
}

void QvUpdaterMainController::postEndBatchForSpecific()
{
    if (!coreDataController())
        return;
    const auto ended = [this](const QString &device) { return _endedBatch.contains(QVariant(device)); };
    for (const QString &device : connectedProductNames()) {
        if (!ended(device))
            coreDataController()->callEndBatchUpdate(device);
    }
    const QString macros = QLatin1String(QvSettingsXMLUtilities::kMacros);
    if (!ended(macros))
        coreDataController()->callEndBatchUpdate(macros);
}

QVariantMap QvUpdaterMainController::createDictListFromArrayList(const QVariantList &entries)
{
    QVariantMap keyed;
    for (const QVariant &entry : entries) {
        QString name = entry.toMap().value(kName).toString();
        if (name.endsWith(QLatin1String(QvSettingsXMLUtilities::kItemExtension)))
            name.chop(int(qstrlen(QvSettingsXMLUtilities::kItemExtension)));
        keyed.insert(name, entry);
    }
    return keyed;
}

bool QvUpdaterMainController::isConnected()
{
    return _isOnline && _isLogin;
}

} // namespace qv::updater

#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"

#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kMacros = QStringLiteral("Macros");
const QString kInterDevice = QStringLiteral("InterDevice");
const QString kProgramData = QStringLiteral("ProgramData");
const QString kContents = QStringLiteral("Contents");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kForProduct = QStringLiteral("ForProductName");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kData = QStringLiteral("Data");
const QString kSave = QStringLiteral("SaveTimestamp");
const QString kPID = QStringLiteral("Device Product ID");
const QString kString = QStringLiteral("Device String");

// Sync post types and store post types used here.
constexpr int kPostGetList = 2;
constexpr int kPostDelete = 3;
constexpr int kPostCalibrationList = 12;
constexpr int kStoreMacro = 0;
constexpr int kStoreProfile = 1;
constexpr int kStoreInterDevice = 9;
constexpr int kStoreCalibration = 13;
constexpr int kStoreTier = 22;
constexpr int kStoreLayerList = 24;

QVariantMap listRequest(const QString &path, const QString &name, const QString &appId)
{
    QVariantMap request {{QStringLiteral("ProductName"), QStringLiteral("Pellux")},
                         {QStringLiteral("Version"), QString()},
                         {kPath, path},
                         {kName, name}};
    if (!appId.isEmpty())
        request.insert(kForAppID, appId);
    return request;
}

QString withoutXml(QString name)
{
    if (name.endsWith(QLatin1String(".xml")))
        name.chop(4);
    return name;
}

} // namespace

QvSettingsPullController::QvSettingsPullController(QvDataSyncMessageDelegate *delegate, QString menuTemplate,
                                                   QString componentList)
    : _delegate(delegate), _interpreter(this, std::move(menuTemplate)), _componentList(std::move(componentList))
{
}

QvSettingsPullController::~QvSettingsPullController()
{
    _lifetime.reset();
    _operationQueue.cancelPending();
    _operationQueue.waitUntilIdle();
}

// ---- Pulls -----------------------------------------------------------------

void QvSettingsPullController::enqueuePost(const QVariantMap &request, int postType, Kind kind, bool counted,
                                           const QString &product)
{
    const std::weak_ptr<int> alive = _lifetime;
    _operationQueue.async([this, alive, request, postType, kind, counted, product] {
        if (alive.expired() || !_delegate)
            return;
        if (_delegate->postDataToPellux(request, postType) != 2)
            return;
        // Never sent: no reply will come, so undo what waits for it.
        qv::MainQueue::async([this, alive, kind, counted, product] {
            if (!alive.expired())
                undoDroppedRequest(kind, counted, product);
        });
    });
}

void QvSettingsPullController::undoDroppedRequest(Kind kind, bool counted, const QString &product)
{
    if (counted && _extract && _queried > 0) {
        --_queried;
        if (_queried == 0) {
            _extract = false;
            if (_extractRepliesSeen > 0 && _delegate)
                _delegate->doneProcessingTimeStamps();
            _extractRepliesSeen = 0;
        }
    }
    switch (kind) {
    case Kind::Macros:
        _didPullMacroRun = false;
        _delegate->callCDBatchUpdateEndForDevice(kMacros);
        break;
    case Kind::InterDevice:
        _didPullInterDevice = false;
        _delegate->callCDBatchUpdateEndForDevice(kInterDevice);
        break;
    case Kind::Profile:
        _didPullProductRun = false;
        removeProductFromPending(product);
        _delegate->callCDBatchUpdateEndForDevice(product);
        break;
    case Kind::AddOn:
        // No reply will end this pull: another may start.
        _didPullAddOnRun = false;
        addOnReplyHandled(product.toInt());
        break;
    case Kind::Calibration:
    case Kind::Other:
        break;
    }
}

int QvSettingsPullController::runPullMacroDataFromServer()
{
    if (_didPullMacroRun)
        return 0;
    if (_extract)
        ++_queried;
    _didPullMacroRun = true;
    if (_delegate)
        _delegate->callCDBatchUpdateStartForDevice(kMacros);
    enqueuePost(listRequest(kMacros, {}, QStringLiteral("1301")), kPostGetList, Kind::Macros, _extract, kMacros);
    return 0;
}

int QvSettingsPullController::runPullInterDeviceDataFromServer()
{
    if (_didPullInterDevice)
        return 0;
    _didPullInterDevice = true;
    if (_delegate)
        _delegate->callCDBatchUpdateStartForDevice(kInterDevice);
    enqueuePost(listRequest(kInterDevice, {}, QStringLiteral("1302")), kPostGetList, Kind::InterDevice, false,
                kInterDevice);
    return 0;
}

int QvSettingsPullController::runPullProductDataFromServer()
{
    if (_didPullProductRun)
        return 0;
    for (const QString &product : extractProductStringsFromDeviceArray()) {
        if (product.isEmpty() || isProductHasPending(product))
            continue;
        _didPullProductRun = true;
        pullProductProfileFromServer(product);
    }
    return 0;
}

int QvSettingsPullController::pullProductProfileFromServer(const QString &product)
{
    if (product.isEmpty() || !isProductExistInConnected(product) || isProductHasPending(product))
        return 0;
    QVariantMap request = listRequest(QStringLiteral("%Devices\\%1\\Profiles%").arg(product), {}, QStringLiteral("1300"));
    request.insert(kForProduct, product);
    if (_delegate)
        _delegate->callCDBatchUpdateStartForDevice(product);
    addProductToPending(product);
    if (_extract)
        ++_queried;
    enqueuePost(request, kPostGetList, Kind::Profile, _extract, product);
    pullProductCalibrationFromServer(product);
    return 0;
}

void QvSettingsPullController::pullProductCalibrationFromServer(const QString &product)
{
    if (product.isEmpty())
        return;
    QVariantMap request = listRequest(QStringLiteral("%Devices\\%1\\Calibration%").arg(product),
                                      QStringLiteral("CustomCalibration.xml"), {});
    request.insert(kForProduct, product);
    if (_extract)
        ++_queried;
    enqueuePost(request, kPostCalibrationList, Kind::Calibration, _extract, product);
}

void QvSettingsPullController::removePelluxDataUsingSettings(const QVariantMap &settings)
{
    if (!settings.contains(kPath) || !settings.contains(kName))
        return;
    enqueuePost({{kPath, settings.value(kPath)}, {kName, settings.value(kName)}}, kPostDelete, Kind::Other, false, {});
}

int QvSettingsPullController::compareCDdataWithPellux(const QVariantMap &item, int changeType)
{
    return _delegate ? _delegate->postDataToPellux(item, changeType) : 2;
}

// ---- Replies ---------------------------------------------------------------

QString QvSettingsPullController::getProductName(const QVariantMap &reply, bool *aProfile)
{
    if (aProfile)
        *aProfile = false;
    const QVariantMap contents = reply.value(kContents).toMap();
    if (contents.isEmpty())
        return {};
    const QString path = contents.cbegin().value().toMap().value(kPath).toString();
    if (path == kMacros || path == kInterDevice)
        return path;
    const QStringList parts = path.split(QLatin1Char('\\'));
    if (parts.size() < 2)
        return {};
    if (aProfile && parts.size() >= 3)
        *aProfile = parts.at(2) == QLatin1String("Profiles");
    return parts.at(1);
}

void QvSettingsPullController::getHighestTimestamp(const QVariantMap &contents)
{
    for (const QVariant &value : contents) {
        const double stamp = value.toMap().value(kSave).toString().toDouble();
        if (stamp > _currentTimeStamp)
            _currentTimeStamp = stamp;
    }
}

bool QvSettingsPullController::isCountedReply(const QVariantMap &reply)
{
    if (!reply.contains(kForAppID))
        return true; // a calibration list
    const QString app = reply.value(kForAppID).toString();
    return app == QLatin1String("1300") || app == QLatin1String("1301");
}

void QvSettingsPullController::lowerTimestampCount()
{
    if (--_queried > 0)
        return;
    _queried = 0;
    _extract = false;
    _extractRepliesSeen = 0;
    if (_delegate)
        _delegate->doneProcessingTimeStamps();
}

void QvSettingsPullController::newSettingListData(const QVariantMap &reply)
{
    if (holdsBackAddOnReply(reply)) {
        _heldAddOnReplies.append(reply);
        return;
    }
    bool isProfile = false;
    QString product = getProductName(reply, &isProfile);
    const QVariantMap contents = reply.value(kContents).toMap();
    const bool counted = _extract && isCountedReply(reply);
    // The add-on's lists go by their code, whatever their items' paths,
    // and also while timestamps are being extracted.
    const bool addOn = isAddOnReply(reply);
    if (addOn) {
        product = kProgramData;
        isProfile = false;
    }
    if (!contents.isEmpty() && _extract && addOn) {
        // Not counted, but it feeds the highest time as every list does.
        getHighestTimestamp(contents);
        callDelegateBatchUpdateEndFromInfo(reply);
        if (_delegate)
            _delegate->callSyncingProgress(false, 0);
    }
    if (!contents.isEmpty() && (!_extract || addOn)) {
        const std::weak_ptr<int> alive = _lifetime;
        qv::MainQueue::async([this, alive, reply, product, isProfile] {
            if (!alive.expired())
                itemWork(reply, product, isProfile);
        });
        return;
    }
    if (!contents.isEmpty()) {
        getHighestTimestamp(contents);
        callDelegateBatchUpdateEndFromInfo(reply);
        if (_delegate)
            _delegate->callSyncingProgress(false, 0);
        if (counted) {
            ++_extractRepliesSeen;
            lowerTimestampCount();
        }
        return;
    }
    const QString forProduct = reply.value(kForProduct).toString();
    if (!forProduct.isEmpty() && _delegate)
        _delegate->checkVelmoraMigrationForProduct(forProduct);
    callDelegateBatchUpdateEndFromInfo(reply);
    if (_delegate)
        _delegate->callSyncingProgress(false, 0);
    // An empty list names its product only in the echoed request.
    if (!forProduct.isEmpty() && reply.value(kForAppID).toString() == QLatin1String("1300"))
        removeProductFromPending(forProduct);
    if (counted) {
        ++_extractRepliesSeen;
        lowerTimestampCount();
    }
    const int app = reply.value(kForAppID).toInt();
    if (app == 1200 || app == 1206)
        _didPullAddOnRun = false;
    if (app == 1200 || app == 1206 || app == 1207 || app == 1210)
        _deferredAddOnEnds.append(app);
    if (addOn)
        addOnReplyHandled(app);
}

void QvSettingsPullController::itemWork(const QVariantMap &reply, const QString &product, bool isProfile)
{
    if (product == kMacros || product == kInterDevice || product == kProgramData) {
        if (_interpreter.interPretPelluxData(reply, product, isProfile) == 0 && product != kProgramData)
            comparePelluxDataWithCDforProduct(product);
        if (product == kProgramData) {
            addOnItemWork(reply);
            if (isAddOnReply(reply))
                addOnReplyHandled(reply.value(kForAppID).toInt());
        }
    } else if (!isProfile) {
        _interpreter.interPretPelluxData(reply, product, false);
    } else if (isProductHasPending(product) && isProductExistInConnected(product)) {
        QVariantMap profiles;
        QVariantMap lights;
        const QVariantMap contents = reply.value(kContents).toMap();
        for (auto it = contents.cbegin(); it != contents.cend(); ++it)
            (it.value().toMap().value(kPath).toString().contains(QLatin1String("RGBLayers")) ? lights : profiles)
                .insert(it.key(), it.value());
        QVariantMap lightReply = reply;
        lightReply.insert(kContents, lights);
        QVariantMap profileReply = reply;
        profileReply.insert(kContents, profiles);
        const QVariantMap rgb = lights.isEmpty() ? QVariantMap {} : processedRGBLayersFromPelluxData(lightReply, product);
        if (_interpreter.interPretPelluxData(profileReply, product, true) == 0) {
            _interpreter.fixPelluxProfileDataWithRGBLayers(rgb, product);
            comparePelluxDataWithCDforProduct(product);
        }
        if (hasSettingsListDict())
            constructDictForMenuBar();
        if (!lights.isEmpty()) {
            _interpreter.createSettingListArray(lights, product);
            processRGBLayerPelluxData(lightReply, product);
        }
    }
    // Only the profile list clears the mark: a calibration list answers
    // another request of the same product.
    if (isProfile && product != kMacros && product != kInterDevice && product != kProgramData)
        removeProductFromPending(product);
    if (_delegate) {
        _delegate->writeLatestTimeStampToPlist({}, _currentTimeStamp);
        callDelegateBatchUpdateEndFromInfo(reply);
        _delegate->callSyncingProgress(false, 0);
    }
}

bool QvSettingsPullController::isQueued(const QVariantMap &item, const QString &product)
{
    if (!_delegate)
        return false;
    QVariantMap probe = item;
    probe.insert(QStringLiteral("Product"), product);
    return _delegate->isQueuedForSync(probe);
}

void QvSettingsPullController::rememberBase(const QString &product)
{
    if (!_syncMetaData.contains(product) && _delegate)
        _syncMetaData.insert(product, _delegate->coreDataSettingListForDevice(product));
}

void QvSettingsPullController::comparePelluxDataWithCDforProduct(const QString &product)
{
    if (!_delegate)
        return;
    const QVariantList quick = _interpreter.settingListQuickAccess(product);
    const QVariantMap items = _interpreter.allSettingsDictionary().value(product).toMap();
    QVariantMap base = _delegate->coreDataSettingListForDevice(product);
    if (!_syncMetaData.contains(product))
        _syncMetaData.insert(product, base);
    if (product != kMacros && product != kInterDevice && !isProductExistInConnected(product))
        return;
    const int storeType = product == kMacros ? kStoreMacro : product == kInterDevice ? kStoreInterDevice : kStoreProfile;
    for (const QVariant &value : quick) {
        const QVariantMap entry = value.toMap();
        const QString name = entry.value(kName).toString();
        if (!items.contains(name))
            continue;
        QVariantMap item = items.value(name).toMap();
        bool save = false;
        if (!base.contains(name)) {
            base.insert(name, entry);
            save = true;
        } else {
            save = shouldSavePelluxData(item, product);
        }
        // A local change still waiting to be posted is newer than the cloud's copy.
        if (!save || isQueued(item, product))
            continue;
        item.insert(QStringLiteral("Product"), product);
        _delegate->postDataToCoreData(item, storeType);
    }
    if (!base.isEmpty())
        _syncMetaData.insert(product, base);
}

bool QvSettingsPullController::shouldSavePelluxData(const QVariantMap &item, const QString &product) const
{
    const QVariantMap held = _syncMetaData.value(product).toMap();
    const QString name = item.value(kName).toString();
    if (held.isEmpty() || !held.contains(name))
        return true;
    const auto local = quint32(qint32(held.value(name).toMap().value(kSave).toString().toLongLong()));
    const auto cloud = quint32(qint32(item.value(kSave).toString().toLongLong()));
    return local < cloud;
}

namespace {

// A lighting entry's record and whether it is a tier; an empty record for
// one that cannot be read.
QVariantMap lightingRecord(const QVariantMap &entry, const QString &product, bool *isTier)
{
    for (const QString &key : {kData, kPath, kName, kSave})
        if (!entry.contains(key))
            return {};
    const QString document = entry.value(kData).toString();
    const QString itemUuid = withoutXml(entry.value(kName).toString());
    const QStringList parts = entry.value(kPath).toString().split(QLatin1Char('\\'));
    const QString profile = parts.size() > 3 ? parts.at(3) : QString();
    QVariantMap data;
    // The root element tells a tier list from a layer, whatever the text holds.
    const int kind = QvSettingsXMLUtilities::typeOfRGBXML(document);
    *isTier = kind == QvSettingsXMLUtilities::kTierList;
    if (*isTier)
        data = QvTierListDocument::parseXMLDataToRGBTierDict(document, itemUuid);
    else if (kind == QvSettingsXMLUtilities::kLayer)
        data = QvRGBLayerDocument::parseXMLDataToRGBLayerDict(document, itemUuid);
    if (data.isEmpty())
        return {};
    return {{kData, data},         {QStringLiteral("UUID"), profile},  {QStringLiteral("Product"), product},
            {kPath, entry.value(kPath)}, {kName, entry.value(kName)}, {kSave, entry.value(kSave)}};
}

} // namespace

QVariantMap QvSettingsPullController::processedRGBLayersFromPelluxData(const QVariantMap &reply, const QString &product)
{
    QVariantMap tiers;
    QVariantMap layers;
    if (reply.value(QStringLiteral("Status")).toInt() == 0 && reply.contains(kContents)) {
        rememberBase(product);
        for (const QVariant &value : reply.value(kContents).toMap()) {
            bool isTier = false;
            const QVariantMap record = lightingRecord(value.toMap(), product, &isTier);
            if (!record.isEmpty())
                (isTier ? tiers : layers).insert(record.value(kName).toString(), record);
        }
    }
    return {{QStringLiteral("RGBTiers"), tiers}, {QStringLiteral("RGBLayers"), layers}};
}

void QvSettingsPullController::processRGBLayerPelluxData(const QVariantMap &reply, const QString &product)
{
    if (!_delegate || reply.value(QStringLiteral("Status")).toInt() != 0)
        return;
    rememberBase(product);
    QVariantMap base = _syncMetaData.value(product).toMap();
    QVariantMap layersByProfile;
    for (const QVariant &value : reply.value(kContents).toMap()) {
        const QVariantMap entry = value.toMap();
        bool isTier = false;
        const QVariantMap record = lightingRecord(entry, product, &isTier);
        if (record.isEmpty())
            continue;
        const QString name = record.value(kName).toString();
        if (shouldSavePelluxData(record, product) && !isQueued(record, product)) {
            if (isTier) {
                _delegate->postDataToCoreData(record, kStoreTier);
            } else {
                const QString profile = record.value(QStringLiteral("UUID")).toString();
                QVariantMap layers = layersByProfile.value(profile).toMap();
                layers.insert(name, record);
                layersByProfile.insert(profile, layers);
            }
        }
        if (!base.contains(name))
            base.insert(name, QVariantMap {{kName, name}, {kPath, entry.value(kPath)}, {kSave, entry.value(kSave)}});
    }
    if (!layersByProfile.isEmpty())
        _delegate->postDataToCoreData({{kData, layersByProfile}, {QStringLiteral("Product"), product}}, kStoreLayerList);
    if (!base.isEmpty())
        _syncMetaData.insert(product, base);
}

void QvSettingsPullController::callDelegateBatchUpdateEndFromInfo(const QVariantMap &reply)
{
    const QString app = reply.value(kForAppID).toString();
    QString device;
    if (app == QLatin1String("1301")) {
        _didPullMacroRun = false;
        device = kMacros;
    } else if (app == QLatin1String("1302")) {
        _didPullInterDevice = false;
        device = kInterDevice;
    } else {
        _didPullProductRun = false;
        if (app == QLatin1String("1300"))
            device = reply.value(kForProduct).toString();
    }
    if (!device.isEmpty() && _delegate)
        _delegate->callCDBatchUpdateEndForDevice(device);
}

QVariantMap QvSettingsPullController::postProfileToServer(const QVariantMap &data, const QString &uuid,
                                                          const QString &device)
{
    const QString document = _delegate ? _delegate->callProfileDictToXMLConverter(data) : QString();
    if (document.isEmpty() || uuid.isEmpty())
        return {};
    return {{kName, uuid + ".xml"},
            {QStringLiteral("OriginalSize"), 0},
            {kPath, QStringLiteral("Devices\\%1\\Profiles").arg(device)},
            {kContents, document}};
}

QString QvSettingsPullController::activeProfileUUIDForProductPID(const QString &productId) const
{
    return _interpreter.activeProfileUUIDForDevicePIDString(productId);
}

void QvSettingsPullController::clearPendingProducts()
{
    _pendingProductRqst.clear();
}

// ---- QvSettingsListDelegate ------------------------------------------------

bool QvSettingsPullController::hasOfflineData()
{
    return _delegate && _delegate->hasOffline();
}

void QvSettingsPullController::postManualCalibrationData(const QVariantMap &calibration, const QString &device)
{
    if (!_delegate)
        return;
    // A calibration changed here and not yet posted wins over the cloud's.
    if (_delegate->isQueuedForSync({{QStringLiteral("DeviceName"), device},
                                    {kName, QStringLiteral("CustomCalibration.xml")},
                                    {QStringLiteral("Product"), device}}))
        return;
    _delegate->postDataToCoreData(calibration, kStoreCalibration);
}

QString QvSettingsPullController::displayNameForPID(int productId)
{
    return _delegate ? _delegate->displayNameForPID(productId) : QString();
}

QString QvSettingsPullController::displayNameForDevice(const QString &device)
{
    return _delegate ? _delegate->displayNameForDevice(device) : device;
}

} // namespace qv::updater

#include "apps/updater/CloudSync/Pull/QvMainControllerPullDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

void QvSettingsPullController::attachToMainController(QvUpdaterMainController *controller)
{
    _ownedDelegate = controller ? std::make_unique<QvMainControllerPullDelegate>(*controller) : nullptr;
    _delegate = _ownedDelegate.get();
    _mainController = controller;
}

void QvSettingsPullController::loadLocalDataForPID(quint16 productId)
{
    if (_mainController)
        _mainController->loadLocalDataForPID(productId);
}

} // namespace qv::updater

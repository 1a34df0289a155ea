#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "Common/QvDriverProbe.h"
#include "Common/QvVendorID.h"
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/Components/QvControllerComponentGroups.h"
#include "apps/updater/Components/QvControllerDownloadReports.h"
#include "apps/updater/Components/QvInstallSWUpdateService.h"
#include "apps/updater/Components/QvInstallerService.h"
#include "apps/updater/Components/QvSWUpdateService.h"
#include "apps/updater/Components/QvPackageSyncService.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/CloudSync/QvUploadLedger.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvHidDeviceConnect.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvVardel3000HidFirmWare.h"
#include "apps/updater/Services/QvLoginService.h"
#include "apps/updater/Services/QvProductService.h"
#include "apps/updater/Services/QvUserService.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/UserDefaults.h"
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/UtilityClasses/QvUpdaterResources.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/usb/UsbBackend.h"
#include "platform/network/QtNetworkReachability.h"
#include "platform/session/LogindSessionEvents.h"

namespace qv::updater {

QvUpdaterMainController::Services QvUpdaterMainController::Services::standIns()
{
    Services services;
    services.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
    services.coreData = QvCoreDataController::initWithDelegate(nullptr);
    services.dataSync = std::make_unique<QvSettingsPullController>(nullptr, QvUpdaterResources::path(QStringLiteral("menu.plist")),
                                                                   QvUpdaterResources::path(QStringLiteral("QvComponentList")));
    services.offline = std::make_unique<QvOfflineDataService>();
    services.syncData = std::make_unique<QvDataSyncQueue>();
    services.addOnSyncer = std::make_unique<QvWoWAddOnSyncer>();
    services.migration = std::make_unique<QvMigrationService>();
    services.sessionEvents = std::make_unique<qv::LogindSessionEvents>();
    services.reachability = qv::QtNetworkReachability::forInternet();
    services.makeNotificationHandler = [](QvUpdaterMainController &controller) {
        return std::make_unique<QvDistributedNotificationHandler>(&controller);
    };
    services.makeComponentsUpdateMgr = [](QvUpdaterMainController &controller) {
        return std::make_unique<QvControllerComponentGroups>(controller);
    };
    services.makeSyncService = &Services::packageSyncService;
    services.makeDeviceConnect = [](QvUpdaterMainController &) -> std::unique_ptr<QvDeviceConnect> {
        return std::make_unique<QvHidDeviceConnect>(QvHidDeviceConnect::Access {
            qv::hid::HidapiBackend::shared(), QvDriverProbe::system(), nullptr, QvVendorID::value(), true,
            qv::usb::LibusbBackend::shared()});
    };
    services.makeFWFileManager = [](QvUpdaterMainController &controller) {
        return std::make_unique<QvFWFileManager>(&controller);
    };
    services.makeFWUpdater = [](QvUpdaterMainController &controller) {
        return std::make_unique<QvUpdaterSheath>(&controller);
    };
    services.makeConexantFWUpdater = [](QvUpdaterMainController &controller) {
        return std::make_unique<QvConexantFWUpdater>(
            QvHeadsetFirmWare::Access {qv::hid::HidapiBackend::shared(), QvVendorID::value(),
                                       &QvDeviceInfo::sharedDeviceInfo()},
            &controller);
    };
    services.makeVardel3000FirmWare = []() -> std::unique_ptr<QvVardel3000FirmWare> {
        return std::make_unique<QvVardel3000HidFirmWare>(QvHeadsetFirmWare::Access {
            qv::hid::HidapiBackend::shared(), QvVendorID::value(), &QvDeviceInfo::sharedDeviceInfo()});
    };
    return services;
}

std::unique_ptr<QvSyncService> QvUpdaterMainController::Services::packageSyncService(QvUpdaterMainController &controller,
                                                                                  int index)
{
    QvControllerDownloadReports::Installs installs;
    installs.device = [&controller](const QStringList &packages, quint16 productId, const QString &name,
                                    quint8 serviceIndex) {
        controller.performInstallUpdates(packages, productId, name, serviceIndex);
    };
    installs.firmware = [&controller](const QString &path, quint16 productId, const QString &version,
                                      const QString &name) {
        controller.detectedFWFilePath(path, productId, version, name);
    };
    installs.firmwareOnlyFinished = [&controller] { controller.informFinishDLFWOnly(); };
    return std::make_unique<QvPackageSyncService>(
        std::make_unique<QvControllerDownloadReports>(controller, QvDeviceManager::sharedDeviceManager(),
                                                      std::move(installs)),
        quint8(index));
}

QvUpdaterMainController::QvUpdaterMainController(QvUpdaterAppDelegate *delegate, Services services)
    : _delegate(delegate)
    , _services(std::move(services))
    , _uploadLedger(std::make_shared<QvUploadLedger>())
{
    if (_services.coreData) {
        _services.coreData->setCoreMetaDataDelegate(this);
        _services.coreData->setSyncServices(_services.syncData.get(), _services.offline.get());
        _services.coreData->setDeviceFieldsLookup([this](const QString &device) { return tierDeviceFields(device); });
    }
    if (_services.dataSync)
        _services.dataSync->attachToMainController(this);
    if (_services.addOnSyncer)
        _services.addOnSyncer->setDelegate(this);
    ensureCloudClient();
    _loginServiceController = std::make_unique<QvLoginService>(this);
    _keychainController = _services.keychain ? std::move(_services.keychain) : std::make_unique<qv::QvKeychainServices>();
    _userServiceController = std::make_unique<QvUserService>(this);
    _productServiceController = std::make_unique<QvProductService>(this);
    const auto make = [this](const auto &maker) { return maker ? maker(*this) : nullptr; };
    _notificationHandler = make(_services.makeNotificationHandler);
    _componentsUpdaterController = make(_services.makeComponentsUpdateMgr);
    _qvFWFileMgr = make(_services.makeFWFileManager);
    _fwUpdater = make(_services.makeFWUpdater);
    if (_services.migration)
        _services.migration->setDelegate(this);
    _conexantFWUpdater = make(_services.makeConexantFWUpdater);
    if (_services.sessionEvents) {
        const std::weak_ptr<int> alive = _lifetime;
        const auto guarded = [this, alive](void (QvUpdaterMainController::*method)()) {
            return [this, alive, method] {
                if (!alive.expired())
                    (this->*method)();
            };
        };
        _services.sessionEvents->start({.screenLocked = {},
                                        .screenUnlocked = {},
                                        .willSleep = guarded(&QvUpdaterMainController::receiveSleepNote),
                                        .didWake = guarded(&QvUpdaterMainController::receiveWakeNote),
                                        .willPowerOff = guarded(&QvUpdaterMainController::receivePowerOffNote)});
    }
    startReachabilityNotifier();
    if (_services.offline)
        _services.offline->initialize();
}

QvUpdaterMainController::~QvUpdaterMainController()
{
    _lifetime.reset();
    // A flashing run still going stops at its next step.
    if (_fwUpdater)
        _fwUpdater->set_isConnected(false);
    dropCloudClient();
    stopReachabilityNotifier();
    for (auto *timer : {&_loginTokenTimer, &_logoutTimer, &_switchUserTimer})
        if (*timer)
            (*timer)->invalidate();
}

void QvUpdaterMainController::ensureCloudClient()
{
    if (_storageSDKInterface || !_services.makeCloudClient)
        return;
    _storageSDKInterface = _services.makeCloudClient();
    if (_storageSDKInterface)
        _storageSDKInterface->SetDelegate(this);
}

void QvUpdaterMainController::dropCloudClient()
{
    if (_storageSDKInterface)
        _storageSDKInterface->SetDelegate(nullptr);
    _storageSDKInterface.reset();
}

bool QvUpdaterMainController::hasLoginTokenTimer() const
{
    return _loginTokenTimer && _loginTokenTimer->isValid();
}

QvDeviceManager &QvUpdaterMainController::deviceManager() const
{
    return _services.deviceManager ? *_services.deviceManager : QvDeviceManager::sharedDeviceManager();
}

const QvDeviceInfo &QvUpdaterMainController::deviceInfo() const
{
    return _services.deviceInfo ? *_services.deviceInfo : QvDeviceInfo::sharedDeviceInfo();
}

void QvUpdaterMainController::enqueueOperation(std::function<void()> work)
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([alive, work = std::move(work)] {
        if (!alive.expired())
            work();
    });
}

void QvUpdaterMainController::managePelluxServices(const QVariantList &request)
{
    if (request.size() != 2)
        return;
    const QVariantMap input = request.at(0).toMap();
    const int operation = request.at(1).toInt();
    ensureCloudClient();
    switch (operation) {
    case 1:
        if (input.contains(QStringLiteral("Remember Me Value")))
            _rememberMeState = input.value(QStringLiteral("Remember Me Value")).toBool();
        _loginServiceController->loginUser(input);
        break;
    case 2: _userServiceController->createNewUser(input); break;
    case 3: _userServiceController->updateUserInfo(input); break;
    case 4:
        if (const QVariantMap query = deviceQuery(input, 4); !query.isEmpty())
            getSyncGetToSDK(query);
        break;
    case 18: logoutUserFromServer(); break;
    case 1000:
        if (_services.dataSync && _services.dataSync->responOfSwitchActiveProfileInMenubar(input) == 0)
            _services.dataSync->constructDictForMenuBar();
        break;
    case 1001:
        if (const QVariantMap query = deviceQuery(input, 1001); !query.isEmpty())
            enqueueOperation([this, query] { postDataToPellux(query, 7); });
        break;
    default: break;
    }
}

QVariantMap QvUpdaterMainController::deviceQuery(const QVariantMap &input, int operation)
{
    const QString productKey = QStringLiteral("Device Product ID");
    if (!input.contains(productKey))
        return {};
    const qint64 productId = input.value(productKey).toLongLong();
    const QString pid = QString::number(productId);
    const QString vid = QString::number(QvVendorID::value());
    const QVariantMap base {{QStringLiteral("PID"), pid}, {QStringLiteral("VID"), vid}};
    QVariantMap query {{QStringLiteral("OS"), QStringLiteral("Mac")},
                       {QStringLiteral("OSVer"), QvCoreUtility::shortSystemVersionString()},
                       {QStringLiteral("Locale"), QStringLiteral("en")}};

    QString edition;
    if (deviceInfo().infoForPID(productId).value(QStringLiteral("useEditionResources")).toBool()) {
        const int editionId =
            _deviceConnect ? _deviceConnect->getDeviceEditionId(static_cast<quint16>(productId)).toInt() : 0;
        if (editionId != 0)
            edition = QvCoreUtility::formattedEditionIDForPID(pid, editionId);
    }
    if (!edition.isEmpty()) {
        query.insert(pid, base);
        query.insert(edition, QVariantMap {{QStringLiteral("PID"), edition}, {QStringLiteral("VID"), vid}});
        query.insert(QStringLiteral("ForAppID"), QStringLiteral("1304"));
    } else if (operation == 4) {
        query.insert(base);
    } else {
        query.insert(pid, base);
    }
    return query;
}

void QvUpdaterMainController::getSyncGetToSDK(const QVariantMap &request)
{
    enqueueOperation([this, request] { postDataToPellux(request, 7); });
}

void QvUpdaterMainController::sendProductGetForPellux(const QVariantMap &request)
{
    enqueueOperation([this, request] { postDataToPellux(request, 8); });
}

void QvUpdaterMainController::createUserUsingSDK(const QVariantMap &request)
{
    if (_storageSDKInterface)
        _storageSDKInterface->sendRequest(request, 2);
}

void QvUpdaterMainController::updateUserUsingSDK(const QVariantMap &request)
{
    if (_storageSDKInterface)
        _storageSDKInterface->sendRequest(request, 3);
}

void QvUpdaterMainController::postGeneralError(unsigned kind, const QVariantMap &objects)
{
    if (kind > 2)
        return;
    const QString command = QLatin1String(constants::kCommandKey);
    const QString result = QLatin1String(constants::kReturnStatusKey);
    const QString data = QLatin1String(constants::kDataKey);
    QVariantMap out {{QLatin1String(constants::kMessageKey), objects.value(QLatin1String(constants::kMessageKey))}};
    const int code = objects.value(command).toInt();
    if (objects.contains(command) && (code == 1 || code == 23 || code == 0)) {
        out.insert(command, objects.value(command));
        out.insert(result, objects.value(result));
        if (code != 0 && objects.contains(data))
            out.insert(data, objects.value(data));
    }
    if (_delegate)
        _delegate->responseFromMainController(out);
}

void QvUpdaterMainController::checkAppLaunch()
{
    if (_launchApp)
        return;
    if (_services.coreData)
        _services.coreData->cancelAllQueueOperations();
    callSyncingProgress(false, 0);
    if (_hasOffline && hasOfflineData())
        changeOfflineDataLoginStatus(false);
    if (_services.coreData)
        _services.coreData->directSwitchToUser(QLatin1String(constants::kDefaultUser));
    stopDeviceDetection();
    _userID.clear();
    _loginToken.clear();
    _userName.clear();
    _userPassword.clear();
    _isLogin = _didLogin = _launchApp = _isTokenInvalid = _toRenewToken = _refreshedToken = false;
    _postedGetSettingsList = _endedGetSettingsList = _callSync = _callSyncGet = _addDeleteItems = 0;
    _numProductVelmoraMigration = _isOnProductVelmoraMigration = _postedBatchUpdate = 0;
    _endedBatch.clear();
    _supportedDevices.clear();
    if (_services.addOnSyncer)
        _services.addOnSyncer->stopFileWatcherThread();
    dropCloudClient();
    if (_loginTokenTimer)
        _loginTokenTimer->invalidate();
    _loginTokenTimer.reset();
    // The report waits on a timer rather than blocking the replies meanwhile.
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueueTimer::after(constants::kAppLaunchFallbackDelay, [this, alive] {
        if (alive.expired())
            return;
        postGeneralError(2, {{QLatin1String(constants::kCommandKey), 1},
                             {QLatin1String(constants::kReturnStatusKey), -1},
                             {QLatin1String(constants::kMessageKey), QStringLiteral("0xFF")}});
    });
}

bool QvUpdaterMainController::hasOfflineData()
{
    return _services.offline && _services.offline->userHasOfflineData(_userName);
}

void QvUpdaterMainController::changeOfflineDataLoginStatus(bool loggedIn)
{
    if (_services.offline && _services.offline->hasEntryForUser(_userName))
        _services.offline->setDataLoginStatus(loggedIn ? 1 : 0, _userName);
}

void QvUpdaterMainController::receiveSleepNote()
{
    stopReachabilityNotifier();
    stopDeviceDetection();
}

void QvUpdaterMainController::receiveWakeNote()
{
    startReachabilityNotifier();
    if (!hasDeviceDetection())
        startDeviceDetection();
}

void QvUpdaterMainController::receivePowerOffNote()
{
    if (!_rememberMeState && _services.coreData)
        _services.coreData->directSwitchToUser(QLatin1String(constants::kDefaultUser));
}

void QvUpdaterMainController::postPelluxUIResponse(int operation, const QVariantMap &keys)
{
    if (_notificationHandler)
        _notificationHandler->postPelluxUIResponse(QvUpdaterNotificationHandler::message(operation, keys));
}

void QvUpdaterMainController::startDeviceDetection()
{
    // A running flash talks to the device through this connection from its
    // own thread: it ends before the connection goes.
    waitForFlashing();
    _deviceConnect.reset();
    if (_services.makeDeviceConnect)
        _deviceConnect = _services.makeDeviceConnect(*this);
    if (_deviceConnect)
        _deviceConnect->startListen(this);
}

void QvUpdaterMainController::stopDeviceDetection()
{
    waitForFlashing();
    _deviceConnect.reset();
}

void QvUpdaterMainController::callShowLoginUI()
{
    if (_delegate)
        _delegate->showLoginUI();
}

QStringList QvUpdaterMainController::excludedSetupProductNames() const
{
    const qv::UserDefaults defaults{QLatin1String(constants::kDefaultsDomain)};
    QStringList names;
    for (const QVariant &name : defaults.arrayValue(QLatin1String(constants::kExcludedProductNamesKey)))
        names.append(name.toString());
    return names;
}

} // namespace qv::updater

// The migration of an older product's cloud profiles to a newer product:
// when the regular pull finds no cloud profiles of a connected product whose
// rule lists older products, and the store holds none either, the check
// asks the cloud for the product's own profiles; when there are none, every
// older product's profiles are fetched, converted by the migration service,
// stored for the newer product and posted as its own. Also the storing steps
// the imports share, the duplicate-name rule and the migration service's
// reply dispatcher. Main thread; the posts go out one after another on the
// main queue, in store order.
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/Sync/QvOfflineService.h"

#include <algorithm>

namespace qv::updater {

namespace {

const QString kNumberOfMigration = QStringLiteral("NumberOfMigration");
const QString kIsOnMigration = QStringLiteral("IsOnMigration");
const QString kIsCheckingMigration = QStringLiteral("IsCheckingMigration");
const QString kData = QStringLiteral("Data");
const QString kUUID = QStringLiteral("UUID");
const QString kContents = QStringLiteral("Contents");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kForProductName = QStringLiteral("ForProductName");

// A suffixed name stays within the store's 20 characters.
constexpr qsizetype kMaxNameLength = 20;
constexpr qsizetype kSuffixLength = 4;
constexpr qsizetype kCutNameLength = 16;

QString vendorIdText()
{
    return QString::number(QvVendorID::value());
}

QStringList namesIn(const QVariant &list)
{
    QStringList names;
    for (const QVariant &name : list.toList())
        names.append(name.toString());
    return names;
}

} // namespace

bool QvUpdaterMainController::checkVelmoraMigrationForProduct(const QString &product)
{
    QvMigrationService *service = migrationService();
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!_isOnline || !_isLogin || offline || !service || !service->hasAutoMigrateSupportForProductName(product))
        return false;
    if (!_productsOnVelmoraMigration.contains(product))
        _productsOnVelmoraMigration.insert(product, QVariantMap {{kNumberOfMigration, 0},
                                                                 {kIsOnMigration, false},
                                                                 {kIsCheckingMigration, false}});
    QVariantMap state = _productsOnVelmoraMigration.value(product).toMap();
    if (_supportedDevices.isEmpty() || state.value(kIsOnMigration).toBool())
        return false;
    const QString productId = service->getPIDForSupportedProductName(product);
    if (productId.isEmpty())
        return false;
    if (!coreDataController() || coreDataController()->getProfileCountForDevice(product) != 0)
        return false;
    state.insert(kIsOnMigration, true);
    state.insert(kIsCheckingMigration, true);
    _productsOnVelmoraMigration.insert(product, state);
    // The newer product's own cloud profiles decide whether it migrates.
    service->checkMigrationForProduct({{QStringLiteral("Name"), product},
                                       {QStringLiteral("PID"), productId},
                                       {QStringLiteral("VID"), vendorIdText()},
                                       {QStringLiteral("ID"), _userID},
                                       {QStringLiteral("Token"), _loginToken},
                                       {kForAppID, QStringLiteral("1000")}});
    return true;
}

bool QvUpdaterMainController::isCheckingMigrationForProduct(const QString &product) const
{
    return _productsOnVelmoraMigration.value(product).toMap().value(kIsCheckingMigration).toBool();
}

void QvUpdaterMainController::doneMigrationCheckForProduct(const QString &product, bool migrate)
{
    QVariantMap state = _productsOnVelmoraMigration.value(product).toMap();
    state.insert(kIsCheckingMigration, false);
    if (migrate)
        state.insert(kNumberOfMigration, 0);
    else
        state.insert(kIsOnMigration, false);
    _productsOnVelmoraMigration.insert(product, state);
    if (migrate)
        enqueueOperation([this, product] { doVelmoraMigrationForProduct(product); });
}

void QvUpdaterMainController::doVelmoraMigrationForProduct(const QString &product)
{
    QvMigrationService *service = migrationService();
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!_isOnline || !_isLogin || offline || !service || _supportedDevices.isEmpty() || product.isEmpty())
        return;
    const QVariantList olderProducts = service->supportedOldProductsForProduct(product);
    QVariantMap state = _productsOnVelmoraMigration.value(product).toMap();
    state.insert(kNumberOfMigration, olderProducts.size());
    _productsOnVelmoraMigration.insert(product, state);
    for (const QVariant &entry : olderProducts) {
        // The service asks for the profiles under the older product's "Name".
        QVariantMap request = entry.toMap();
        request.insert(kForProductName, product);
        request.insert(QStringLiteral("VID"), vendorIdText());
        request.insert(QStringLiteral("ID"), _userID);
        request.insert(QStringLiteral("Token"), _loginToken);
        request.insert(kForAppID, QStringLiteral("1001"));
        service->migrateProduct(request);
    }
}

void QvUpdaterMainController::doneWithMigratedProfileDict(const QVariantMap &items, const QString &product)
{
    QVariantMap state = _productsOnVelmoraMigration.value(product).toMap();
    const int awaited = state.value(kNumberOfMigration).toInt();
    const QString productId = migrationService() ? migrationService()->getPIDForSupportedProductName(product) : QString();
    bool connected = false;
    for (const QVariant &device : std::as_const(_supportedDevices))
        connected |= !productId.isEmpty() && device.toString() == productId;
    if (!items.isEmpty() && !_supportedDevices.isEmpty() && awaited > 0 && connected)
        (void)migrateProfileDict(items, product);
    // A reply counts whether or not its profiles were stored.
    if (state.value(kIsOnMigration).toBool()) {
        state.insert(kNumberOfMigration, std::max(0, awaited - 1));
        if (awaited == 1)
            state.insert(kIsOnMigration, false);
        _productsOnVelmoraMigration.insert(product, state);
    }
}

void QvUpdaterMainController::processMigrationServiceResponse(const QVariantMap &reply)
{
    const QString product = reply.value(kForProductName).toString();
    switch (reply.value(kForAppID).toInt()) {
    case 1000:
        if (isCheckingMigrationForProduct(product))
            doneMigrationCheckForProduct(product, reply.value(kContents).toMap().isEmpty());
        break;
    case 1001: doneWithMigratedProfileDict(reply.value(kContents).toMap(), product); break;
    case 1101:
    case 1102:
    case 1103:
    case 1305: importDeviceListFromReply(reply); break;
    default: break;
    }
}

int QvUpdaterMainController::migrateProfileDict(const QVariantMap &items, const QString &product)
{
    QVariantList kept;
    for (const QVariant &value : items)
        if (value.toMap().value(kData).toMap().contains(QStringLiteral("ProfileName")))
            kept.append(value);
    if (!coreDataController())
        return int(items.size());
    int refused = int(items.size() - kept.size());
    callCDBatchUpdateStartForDevice(product);
    QStringList names = namesIn(_mImportSettingsInformation.value(QStringLiteral("ImportSourceProfiles")));
    for (const QVariant &value : std::as_const(kept)) {
        QVariantMap item = value.toMap();
        QVariantMap data = item.value(kData).toMap();
        if (!names.isEmpty()) {
            const QString renamed = checkForDuplicateName(names, data.value(QStringLiteral("ProfileName")).toString());
            if (!renamed.isNull()) {
                names.append(renamed);
                data.insert(QStringLiteral("ProfileName"), renamed);
                item.insert(kData, data);
            }
        }
        // A profile the store refuses is not posted.
        if (postDataToCoreData(item, StorePostProfile) != 0) {
            ++refused;
            continue;
        }
        if (!dataSyncController())
            continue;
        QVariantMap upload = dataSyncController()->postProfileToServer(data, data.value(kUUID).toString(), product);
        if (upload.isEmpty())
            continue;
        upload.insert(QStringLiteral("Version"), QString());
        upload.insert(QStringLiteral("Product"), product);
        enqueuePost(upload, 1);
    }
    callCDBatchUpdateEndForDevice(product);
    return refused;
}

int QvUpdaterMainController::migrateMacroDict(const QVariantMap &items, const QString &product)
{
    if (!coreDataController())
        return int(items.size());
    int refused = 0;
    callCDBatchUpdateStartForDevice(product);
    QStringList names = namesIn(_mImportSettingsInformation.value(QStringLiteral("ImportSourceMacros")));
    for (const QVariant &value : items) {
        QVariantMap item = value.toMap();
        QVariantMap data = item.value(kData).toMap();
        if (!names.isEmpty()) {
            const QString renamed = checkForDuplicateName(names, data.value(QStringLiteral("MacroName")).toString());
            if (!renamed.isNull()) {
                names.append(renamed);
                data.insert(QStringLiteral("MacroName"), renamed);
                item.insert(kData, data);
            }
        }
        if (postDataToCoreData(item, StorePostMacro) != 0) {
            ++refused;
            continue;
        }
        const QVariantMap upload = QvCoreDataController::pushMacroDataToPellux(data);
        if (!upload.isEmpty())
            enqueuePost(upload, 0);
    }
    callCDBatchUpdateEndForDevice(product);
    return refused;
}

QString QvUpdaterMainController::checkForDuplicateName(const QStringList &names, const QString &name)
{
    if (!names.contains(name))
        return {};
    QString base = name;
    if (base.size() + kSuffixLength > kMaxNameLength)
        base = base.left(kCutNameLength);
    if (const qsizetype bracket = base.indexOf(QLatin1Char('[')); bracket >= 0)
        base = base.left(bracket).trimmed();
    // Counting goes on past 99 until a name is free, so the answer is never taken.
    for (qint64 number = 1;; ++number) {
        const QString candidate = QStringLiteral("%1 [%2]").arg(base).arg(number);
        if (!names.contains(candidate))
            return candidate;
    }
}

void QvUpdaterMainController::notifyUIForDeviceList(const QVariantList &devices)
{
    postPelluxUIResponse(8, {{QStringLiteral("ImportDeviceList"), devices}});
}

void QvUpdaterMainController::notifyUIForImportStatus(bool status)
{
    postPelluxUIResponse(11, {{QStringLiteral("ImportStatus"), status}});
}

void QvUpdaterMainController::clearMigrationStates()
{
    // A check or fetch whose reply never came blocks the product for this
    // session only; a late reply finds no state and changes nothing.
    _productsOnVelmoraMigration.clear();
}

} // namespace qv::updater

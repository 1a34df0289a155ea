#pragma once
// The updater's converter of settings that come from another product: the
// migration of an older product's cloud profiles to a newer product, and
// the imports of another device's settings and of a settings archive. It has
// its own cloud client (a migration client: it hears only the replies of
// requests marked "ForMigration") and routes those replies by their
// "ForAppID" to its delegate. It reads the migration rules ("migration.plist"
// of the updater's resources) once when made, and converts profiles and
// macros of one product into items of another: new UUIDs, references
// between items rewritten to them, the target's "Overwrite" rule applied.
// Made and used on the main thread, where its client delivers.
#include "apps/updater/MainClasses/QvUpdaterCloudClient.h"
#include "apps/updater/Sync/QvMigrationServiceProtocol.h"
#include "apps/updater/Sync/QvSettingListPellux.h"
#include "frameworks/storage-sdk/Classes/Interface/QvPelluxStorageControllerDelegate.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace qv::updater {

class QvDeviceInfo;

class QvMigrationService : public qv::sdk::QvPelluxStorageControllerDelegate
{
public:
    struct Parts
    {
        // The service's own cloud client; the storage client's migration
        // client when empty.
        std::function<std::unique_ptr<QvUpdaterCloudClient>()> makeCloudClient;
        // The rules file; the updater's "migration.plist" when empty.
        QString rulesPath;
        // The device tables; the shared ones when null.
        const QvDeviceInfo *deviceInfo = nullptr;
    };

    // The program's: the migration client, the updater's rules, the shared tables.
    explicit QvMigrationService(QvMigrationServiceProtocol *delegate = nullptr);
    QvMigrationService(QvMigrationServiceProtocol *delegate, Parts parts);
    ~QvMigrationService() override;
    QvMigrationService(const QvMigrationService &) = delete;
    QvMigrationService &operator=(const QvMigrationService &) = delete;

    // Not owned.
    void setDelegate(QvMigrationServiceProtocol *delegate) { _delegate = delegate; }
    [[nodiscard]] QvMigrationServiceProtocol *delegate() const { return _delegate; }

    // The rules: a product name (the newer product's store name) has one.
    [[nodiscard]] bool hasAutoMigrateSupportForProductName(const QString &productName) const;
    [[nodiscard]] bool hasAutoMigrateSupportForPID(const QVariant &productId) const;
    // The rule's "Supported" entries (each an older product's {"Name", ...});
    // empty without a rule or entries.
    [[nodiscard]] QVariantList supportedOldProductsForProduct(const QString &productName) const;
    [[nodiscard]] QStringList supportedProducts() const;

    // The settings list of the info's "Name" (needs "ID" and "Token"); its
    // "ForAppID" tells the reply's purpose.
    void checkMigrationForProduct(const QVariantMap &info);
    void migrateProduct(const QVariantMap &info);
    void getSettingsListFromPelluxForProduct(const QVariantMap &info);
    // The account's macros (needs "ID" and "Token"), tagged with the info's "ForAppID".
    void getMacroListFromPelluxWithInfo(const QVariantMap &info);
    // The user's cloud devices, of one type by the info's "ForAppID".
    void getDeviceListFromPelluxWithInfo(const QVariantMap &info);

    // The device tables' answers; null when the product is unknown.
    [[nodiscard]] QString getPIDForSupportedProductName(const QString &productName) const;
    [[nodiscard]] QString getSupportedProductNameForPID(const QVariant &productId) const;
    [[nodiscard]] QString getDeviceTypeForProductName(const QString &productName) const;
    // The product in the "Path" of the reply's first "Contents" item; empty for none.
    [[nodiscard]] static QString getProductName(const QVariantMap &reply);

    // One item converted with the UUID map (old UUID to new); none without "Name".
    [[nodiscard]] static std::optional<QVariantMap> migratedProfileDict(const QVariantMap &item,
                                                                        const QVariantMap &matchedUUIDs);
    [[nodiscard]] static std::optional<QVariantMap> migratedMacroDict(const QVariantMap &item,
                                                                      const QVariantMap &matchedUUIDs);
    // The UUIDs of the macros a profile's assignments play, in the lists the
    // conversion remaps; each once, in the order met.
    [[nodiscard]] static QStringList macrosUsedByProfile(const QVariantMap &data);
    // The item with the "Overwrite" rule of its "Product" applied.
    [[nodiscard]] QVariantMap convertedProfileDict(const QVariantMap &item) const;
    // {"Contents", "ForProductName", optional "MacroMatchingKeys"}: the
    // converted profile items for the target, keyed by their new names.
    [[nodiscard]] QVariantMap migratedProfileDictForPosting(const QVariantMap &request);
    // {"Contents"}: {"MacroMatchingKeys" (with items only), "ConvertedMacros"}.
    [[nodiscard]] QVariantMap migratedMacroDictForPosting(const QVariantMap &request);
    // Profile documents as a settings-list reply of the product.
    [[nodiscard]] static QVariantMap profileDictFromXMLProfiles(const QStringList &profiles, const QString &product);

    void didReceiveResponse(const QVariantMap &reply) override;

private:
    // Connected, not in offline mode, and the info holds "ID" and "Token".
    [[nodiscard]] bool maySend(const QVariantMap &info) const;
    [[nodiscard]] const QvDeviceInfo &deviceInfo() const;

    QvMigrationServiceProtocol *_delegate;
    std::unique_ptr<QvUpdaterCloudClient> mStorageSDKInterface;
    QvSettingListPellux mSettingsListPellux;
    QVariantMap migrationDict;
    const QvDeviceInfo *_deviceInfo;
};

} // namespace qv::updater

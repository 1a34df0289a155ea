#pragma once
// The settings synchronisation's controller, as the updater core calls it:
// connected products, settings-list replies and the pulls from the cloud.
// This base does nothing and knows no product; the sync code derives from it.
// Main thread.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvUpdaterMainController;

class QvDataSyncMainController
{
public:
    virtual ~QvDataSyncMainController() = default;

    virtual void newSettingListData(const QVariantMap &) {}
    virtual void callDelegateBatchUpdateEndFromInfo(const QVariantMap &) {}
    [[nodiscard]] virtual bool isProductExistInConnected(const QString &) { return false; }
    // {"Device Product ID", "Device String", "Device Serial Number"}.
    virtual void addProductToArray(const QVariantMap &) {}
    virtual void updateProductInArray(const QVariantMap &) {}
    [[nodiscard]] virtual bool _enableTimestampExtract() { return false; }
    virtual void set_enableTimestampExtract(bool) {}
    virtual int pullProductProfileFromServer(const QString &) { return 0; }
    virtual int runPullProductDataFromServer() { return 0; }
    virtual int runPullMacroDataFromServer() { return 0; }
    virtual void runPullAddOnDataFromServer() {}
    // Sends the add-on status to the configurator (main thread, awaited).
    virtual void getAddOnStatusInfo() {}
    virtual int responOfSwitchActiveProfileInMenubar(const QVariantMap &) { return 0; }
    virtual void constructDictForMenuBar() {}
    // The cloud request of a changed profile; empty when there is nothing to send.
    [[nodiscard]] virtual QVariantMap postProfileToServer(const QVariantMap &, const QString &, const QString &)
    {
        return {};
    }
    // The connected products ({"Device Product ID", "Device String", ...}).
    [[nodiscard]] virtual QVariantList _productsArray() { return {}; }
    // The cloud's current timestamp of the last pull (seconds since 1970).
    [[nodiscard]] virtual double currentTimestamp() { return 0; }
    // Forgets the connected products and pending pulls (the user signed out).
    virtual void takeOffline() {}
    // Device arrival and removal: the product's record in _productsArray.
    [[nodiscard]] virtual QString getProductNameForPID(quint16 productId)
    {
        return productField(productId, "Device String");
    }
    [[nodiscard]] virtual QString getSerialNumberForPID(quint16 productId)
    {
        return productField(productId, "Device Serial Number");
    }
    virtual void removePIDinArray(quint16) {}
    [[nodiscard]] virtual bool isOfflineAllSettingsExist(quint16) { return false; }
    virtual void backOfflineToAllSettings(const QString &) {}
    virtual void loadLocalDataForPID(quint16) {}
    // Starts the download of a new device's first components through the worker.
    virtual void pullFirstInstallationComponents(const QVariantMap &, int) {}

    // The pull side asks the updater core for its posts and store writes.
    virtual void attachToMainController(QvUpdaterMainController *) {}
    // A store change for the cloud; the result of its post (2 dropped).
    virtual int compareCDdataWithPellux(const QVariantMap &, int) { return 0; }
    // Empties the list of products whose profile pull awaits its reply.
    virtual void clearPendingProducts() {}
    // The products the in-memory settings hold, and dropping one of them.
    [[nodiscard]] virtual QStringList settingsListProducts() { return {}; }
    virtual void removeProductFromSettingsList(const QString &) {}
    // Store changes of a device's items (any thread); the device's local items.
    virtual void addChangesFromCDToAllSettingsDict(const QVariantMap &, const QString &) {}
    virtual void deleteEntryChangesFromCDToAllSettingsDict(const QVariantMap &, const QString &) {}
    virtual int backLocalToAllSettings(const QVariantMap &) { return 0; }

private:
    // The field of the first connected product with the id; null when none.
    QString productField(quint16 productId, const char *key)
    {
        for (const QVariant &product : _productsArray()) {
            const QVariantMap record = product.toMap();
            if (record.value(QStringLiteral("Device Product ID")).toInt() == productId)
                return record.value(QLatin1String(key)).toString();
        }
        return {};
    }
};

} // namespace qv::updater

#pragma once
// A data-sync controller that keeps its connected products and records the
// settings-list replies and pulls it is handed.
#include "apps/updater/Sync/QvDataSyncMainController.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QVariantList>

class QvRecordingDataSyncMainController final : public qv::updater::QvDataSyncMainController
{
public:
    explicit QvRecordingDataSyncMainController(std::shared_ptr<QvUpdaterJournal> journal)
        : _journal(std::move(journal))
    {
    }

    void newSettingListData(const QVariantMap &) override { _journal->record(QStringLiteral("newSettingListData")); }
    void callDelegateBatchUpdateEndFromInfo(const QVariantMap &) override
    {
        _journal->record(QStringLiteral("callDelegateBatchUpdateEndFromInfo"));
    }
    bool isProductExistInConnected(const QString &name) override
    {
        for (const QVariant &product : products)
            if (product.toMap().value(QStringLiteral("Device String")).toString() == name)
                return true;
        return false;
    }
    void addProductToArray(const QVariantMap &product) override
    {
        products.append(product);
        _journal->record(QStringLiteral("addProductToArray ") + product.value(QStringLiteral("Device String")).toString());
    }
    void updateProductInArray(const QVariantMap &product) override
    {
        _journal->record(QStringLiteral("updateProductInArray ")
                         + product.value(QStringLiteral("Device Serial Number")).toString());
    }
    int pullProductProfileFromServer(const QString &name) override
    {
        _journal->record(QStringLiteral("pullProductProfileFromServer ") + name);
        return 0;
    }
    int runPullMacroDataFromServer() override
    {
        _journal->record(QStringLiteral("runPullMacroDataFromServer"));
        return 0;
    }
    void runPullAddOnDataFromServer() override { _journal->record(QStringLiteral("runPullAddOnDataFromServer")); }
    int runPullProductDataFromServer() override
    {
        _journal->record(QStringLiteral("runPullProductDataFromServer"));
        return 0;
    }
    void clearPendingProducts() override { _journal->record(QStringLiteral("clearPendingProducts")); }
    void set_enableTimestampExtract(bool on) override
    {
        _journal->record(QStringLiteral("set_enableTimestampExtract %1").arg(on ? 1 : 0));
    }
    double currentTimestamp() override { return cloudTimestamp; }

    QVariantList _productsArray() override { return products; }
    void removePIDinArray(quint16 productId) override
    {
        _journal->record(QStringLiteral("removePIDinArray %1").arg(productId));
    }
    bool isOfflineAllSettingsExist(quint16 productId) override { return offlineSettings.contains(productId); }
    void backOfflineToAllSettings(const QString &productId) override
    {
        _journal->record(QStringLiteral("backOfflineToAllSettings ") + productId);
    }
    void pullFirstInstallationComponents(const QVariantMap &, int worker) override
    {
        _journal->record(QStringLiteral("pullFirstInstallationComponents %1").arg(worker));
    }
    void loadLocalDataForPID(quint16 productId) override
    {
        _journal->record(QStringLiteral("loadLocalDataForPID %1").arg(productId));
    }

    QVariantList products;
    double cloudTimestamp = 0;
    QList<quint16> offlineSettings; // products with stored offline settings

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};

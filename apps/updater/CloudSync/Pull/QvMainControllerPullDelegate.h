#pragma once
// The updater core as the pull side sees it: forwards to the main
// controller, its store bridge, its sync queue and its device tables.
#include "apps/updater/Sync/QvDataSyncMessageDelegate.h"

namespace qv::updater {

class QvUpdaterMainController;

class QvMainControllerPullDelegate : public QvDataSyncMessageDelegate
{
public:
    explicit QvMainControllerPullDelegate(QvUpdaterMainController &controller) : _controller(controller) {}

    int postDataToPellux(const QVariantMap &request, int postType) override;
    int postDataToCoreData(const QVariantMap &item, int postType) override;
    void callCDBatchUpdateStartForDevice(const QString &device) override;
    void callCDBatchUpdateEndForDevice(const QString &device) override;
    void callSyncingProgress(bool syncing, quint16 productId) override;
    [[nodiscard]] QVariantMap coreDataSettingListForDevice(const QString &device) override;
    int writeLatestTimeStampToPlist(const QString &user, const QVariant &timestamp) override;
    void doneProcessingTimeStamps() override;
    void checkVelmoraMigrationForProduct(const QString &product) override;
    [[nodiscard]] bool hasOffline() override;
    [[nodiscard]] bool isQueuedForSync(const QVariantMap &item) override;
    [[nodiscard]] QString displayNameForPID(int productId) override;
    [[nodiscard]] QString displayNameForDevice(const QString &device) override;
    [[nodiscard]] int relatedPIDForPID(int productId) override;
    [[nodiscard]] QString coreDataNameForPID(int productId) override;
    [[nodiscard]] int pairedPIDForPID(int productId) override;
    [[nodiscard]] QString callProfileDictToXMLConverter(const QVariantMap &profile) override;
    [[nodiscard]] QVariantList localAddOns() override;
    [[nodiscard]] QVariantList toMigrateAddOns() override;
    void addToLocalAddOns(const QVariantMap &record) override;
    void addToMigrateAddOns(const QVariantMap &record) override;
    void updateAddOnDataWithAddOn(const QVariantMap &record) override;
    void updateAddOnWithMigrateAddOn(const QVariantMap &record) override;
    void updateAddOnDeviceLoader() override;
    void finalizeAddOnQuery() override;
    void finalizeAddOnMigration() override;
    void postPelluxUIResponse(int operation, const QVariantMap &keys) override;

private:
    QvUpdaterMainController &_controller;
};

} // namespace qv::updater

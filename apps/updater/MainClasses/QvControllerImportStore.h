#pragma once
// The main controller as the place imports go: items into the store through
// the controller, tier and layer lists queued for the cloud through the
// store bridge, converted macros and profiles stored and posted with their
// duplicate names. Main thread.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/Sync/QvImportStore.h"

namespace qv::updater {

class QvControllerImportStore : public QvImportStore
{
public:
    explicit QvControllerImportStore(QvUpdaterMainController &controller) : _controller(controller) {}

    int postDataToCoreData(const QVariantMap &item, int postType) override
    {
        return _controller.postDataToCoreData(item, postType);
    }
    void queueTierList(const QVariantMap &record) override
    {
        if (QvCoreDataController *bridge = _controller.coreDataController())
            bridge->getTierListToPost(record);
    }
    void queueLayerList(const QVariantMap &record) override
    {
        if (QvCoreDataController *bridge = _controller.coreDataController())
            bridge->getRGBLayerListToPost(record);
    }
    void batchStart(const QString &device) override { _controller.callCDBatchUpdateStartForDevice(device); }
    void batchEnd(const QString &device) override { _controller.callCDBatchUpdateEndForDevice(device); }
    int storeMacros(const QVariantMap &items, const QString &product) override
    {
        return _controller.migrateMacroDict(items, product);
    }
    int storeProfiles(const QVariantMap &items, const QString &product) override
    {
        return _controller.migrateProfileDict(items, product);
    }

private:
    QvUpdaterMainController &_controller;
};

} // namespace qv::updater

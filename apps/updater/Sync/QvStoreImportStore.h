#pragma once
// Imports into the store alone, with nothing posted to the cloud: what
// qv-sync uses, with no account signed in. Converted macros and profiles
// take a free name where the target already has one of theirs (the names
// come from the store). Main thread.
#include "apps/updater/Sync/QvImportStore.h"

namespace qv::updater {

class QvCoreDataController;
class QvDeviceInfo;

class QvStoreImportStore : public QvImportStore
{
public:
    // The device tables name the type of a device the store does not hold yet.
    QvStoreImportStore(QvCoreDataController &store, const QvDeviceInfo &devices) : _store(store), _devices(devices) {}

    int postDataToCoreData(const QVariantMap &item, int postType) override;
    void queueTierList(const QVariantMap &) override {}
    void queueLayerList(const QVariantMap &) override {}
    void batchStart(const QString &device) override;
    void batchEnd(const QString &device) override;
    int storeMacros(const QVariantMap &items, const QString &product) override;
    int storeProfiles(const QVariantMap &items, const QString &product) override;

private:
    QvCoreDataController &_store;
    const QvDeviceInfo &_devices;
};

} // namespace qv::updater

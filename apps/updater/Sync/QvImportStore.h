#pragma once
// Where imported settings go: the store (by StorePostType), the cloud
// queues of stored tier and layer lists, the store batches, and the storing
// of converted macros and profiles with their duplicate names. The updater's
// main controller stores and posts to the cloud; qv-sync stores only.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvImportStore
{
public:
    virtual ~QvImportStore() = default;

    // The store's answer, 0 when stored.
    virtual int postDataToCoreData(const QVariantMap &item, int postType) = 0;
    // {"uuid", "DeviceName", "UUID"} of a stored tier list.
    virtual void queueTierList(const QVariantMap &record) = 0;
    // {"layerFiles", "DeviceName", "UUID"} of a profile's stored layers.
    virtual void queueLayerList(const QVariantMap &record) = 0;
    virtual void batchStart(const QString &device) = 0;
    virtual void batchEnd(const QString &device) = 0;
    // Converted items keyed by name; the number the store refused.
    virtual int storeMacros(const QVariantMap &items, const QString &product) = 0;
    virtual int storeProfiles(const QVariantMap &items, const QString &product) = 0;
};

} // namespace qv::updater

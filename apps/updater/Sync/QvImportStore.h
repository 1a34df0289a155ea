#pragma once
// Where imported settings go: the store (by StorePostType), the cloud
// queues of stored tier and layer lists, the store batches, and the storing
// of converted macros and profiles with their duplicate names. The updater's
// main controller stores and posts to the cloud; qv-sync stores only.
#include <QString>
#include <QVariantMap>

#include <functional>

namespace qv::updater {

class QvMigrationService;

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

    struct StoredMacros
    {
        QVariantMap macroMap; // old UUID -> new, for the profiles that play them
        int stored = 0;
        int refused = 0;
    };
    // Macro items ({"Data": document, "Path", "Name"} keyed by name) given
    // new UUIDs, made ready by prepare when given, and stored for the product.
    StoredMacros storeConvertedMacros(QvMigrationService &migration, const QVariantMap &macros, const QString &product,
                                      const std::function<QVariantMap(const QVariantMap &)> &prepare = {});
};

} // namespace qv::updater

#pragma once
// The lighting of imported profiles, shared by the import from another
// device and the settings archive import: whether the target takes the
// source's layers at all (decided from the source's tier lists), which
// layers it drops (effects it lacks), how layers are fitted to a target with
// underglow LEDs, how profiles are fitted when their layers stay behind
// ("CUSTOM" LEDs take the target's default effect), and how accepted layers
// and tier lists are stored. One instance per import; main thread.
//
// The two imports differ only in the points of `Differences`: which layer
// document form they read, which save time the stored items carry and what
// a profile's "layerFiles" lists.
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvDeviceInfo;
class QvDevicePluginsPlistUtilities;
class QvImportStore;

class QvImportLighting
{
public:
    using LayerDialect = qv::QvCoreDataFormatter::LayerDialect;

    struct Differences
    {
        // The cloud's layers are in the cloud's form, an archive's in the
        // form the archive export writes.
        LayerDialect layerDialect;
        // Stored items carry the cloud item's save time, else 0.
        bool keepSaveTimestamp;
        // "layerFiles" names every layer document of the profile, the
        // ones the effect test dropped included; else only the stored ones.
        bool listEveryLayerDocument;
    };
    static constexpr Differences kFromDevice {LayerDialect::Engine, true, false};
    static constexpr Differences kFromArchive {LayerDialect::Updater, false, true};

    QvImportLighting(const Differences &differences, const QvDeviceInfo &devices,
                     const QvDevicePluginsPlistUtilities &plugins, const QString &targetId,
                     const QString &targetName);

    [[nodiscard]] const Differences &differences() const { return _differences; }
    // The source's product id; empty when unknown.
    void setSourceId(const QString &sourceId) { _sourceId = sourceId; }
    [[nodiscard]] QString sourceId() const { return _sourceId; }
    void noteSourceLighting() { _sourceHasLighting = true; }
    [[nodiscard]] bool sourceHasLighting() const { return _sourceHasLighting; }
    [[nodiscard]] bool layersAccepted() const { return _layersAccepted; }

    // The layer acceptance from one tier list of the source; true when the
    // layers are accepted (by this one or an earlier one).
    bool decideFromTierList(const QString &document);
    // The effect test alone: false when the layer is not imported, and its
    // UUID then joins the exclusion list.
    bool passesEffectTest(const QString &document, const QString &uuid);
    // The layer as it is imported (effect test, then the underglow filter),
    // keeping its UUID; none when it is not imported. A UUID that cannot be
    // a store key and file name is never imported.
    [[nodiscard]] std::optional<QVariantMap> importedLayer(const QString &document, const QString &uuid);
    [[nodiscard]] QStringList exclusionList() const { return _exclusionList; }
    void clearExclusionList() { _exclusionList.clear(); }
    // The tier list with the excluded layers' tiers left out; empty when it
    // does not read or its UUID is not a file name.
    [[nodiscard]] QVariantMap tierList(const QString &document, const QString &uuid) const;

    // The profile ready to be stored: when the source has lighting and its
    // layers are not accepted, "CUSTOM" LEDs take the target's default
    // effect where the profile's own effect list has it.
    [[nodiscard]] QVariantMap adaptedProfile(const QVariantMap &profile) const;

    // A stored layer of the profile with the new UUID.
    [[nodiscard]] QVariantMap layerItem(const QVariantMap &layer, const QString &profile, const QString &fileName,
                                        const QVariant &saveTimestamp) const;
    // Stores the tier list under the profile and queues it; false when the
    // store refused it.
    bool storeTierList(const QVariantMap &tierList, const QString &profile, const QString &fileName,
                       const QVariant &saveTimestamp, QvImportStore &store) const;
    // Stores the layer items (profile -> file name -> item) in one call and
    // queues each profile's "layerFiles"; false when the store refused them.
    bool storeLayerList(const QMap<QString, QVariantMap> &items, const QMap<QString, QStringList> &layerFiles,
                        QvImportStore &store) const;

private:
    [[nodiscard]] QVariantMap readLayer(const QString &document, const QString &uuid) const;
    [[nodiscard]] QVariantMap withSaveTimestamp(QVariantMap item, const QVariant &saveTimestamp) const;

    Differences _differences;
    const QvDeviceInfo &_devices;
    const QvDevicePluginsPlistUtilities &_plugins;
    QString _targetId;
    QString _targetName;
    QString _sourceId;
    bool _sourceHasLighting = false;
    bool _layersAccepted = false;
    QStringList _exclusionList;
};

} // namespace qv::updater

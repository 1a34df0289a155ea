#pragma once
// What the device manager and its settings controller use of the product's
// profile and macro store facade: the product information settings, the
// active profile and the lighting layers of a profile. The store-backed
// implementation is QvCoreDataProfileMacroFacade; tests use their own.
// Called on the manager's threads; implementations answer thread-safely.

#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QvProfileMacroFacade
{
public:
    virtual ~QvProfileMacroFacade() = default;

    // The receiver of the store callbacks (not owned).
    virtual void setDelegate(qv::QvCoreDataDeviceProtocol *delegate) = 0;
    // {"DeviceSettings", "Profiles" (when any), "Macros" (when any)}; empty
    // when the store has no device settings.
    [[nodiscard]] virtual QVariantMap getProductInfoSettings() = 0;
    // "DeviceSettings"."ActiveProfile"; nothing without device settings.
    [[nodiscard]] virtual QVariant getActiveProfileUUID() = 0;
    // The stored active profile; nothing when there is none.
    [[nodiscard]] virtual QVariant getActiveProfileSettings() = 0;
    // The profile's stored layer dictionaries; nothing when none.
    [[nodiscard]] virtual QVariant rgbLayersFromProfile(const QString &profileID) = 0;
    [[nodiscard]] virtual int deleteRGBLayerWithId(const QString &layerID, const QString &profileID) = 0;
    // The product's default profile; nothing when there is none.
    [[nodiscard]] virtual QVariant getDefaultProfileSettings() { return {}; }
    // Merges the changes into the stored profile: [ProfileID, changes];
    // 0 on success.
    virtual int updateSettingsWithData(const QVariantList &data)
    {
        Q_UNUSED(data);
        return -1;
    }
    // Profile list operations; -1 (or nothing) where a store has none.
    virtual int addNewProfileWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    virtual int removeProfileWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    virtual int setAsActiveProfileWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    virtual int updateAllProfilesWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    virtual int updateCommonSettingsWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    [[nodiscard]] virtual QVariantList getAllProfilesWithSettings() { return {}; }
    [[nodiscard]] virtual QVariant getLEDEffectsOfProfileWith(const QVariant &profileID) { Q_UNUSED(profileID); return {}; }
    [[nodiscard]] virtual QVariant getLEDEffectsOfDefaultProfile() { return {}; }
    [[nodiscard]] virtual QVariant getLightingOfProfileWith(const QVariant &profileID) { Q_UNUSED(profileID); return {}; }
    // Macro events: appended to, or replacing, the macro's sequence.
    virtual int appendMacroWithData(const QVariantList &items, const QVariant &macroId)
    {
        Q_UNUSED(items);
        Q_UNUSED(macroId);
        return -1;
    }
    virtual int injectSequenceData(const QVariantList &items, const QVariant &macroId)
    {
        Q_UNUSED(items);
        Q_UNUSED(macroId);
        return -1;
    }
    [[nodiscard]] virtual QVariant getMacroWithId(const QVariant &macroId) { Q_UNUSED(macroId); return {}; }
    // Surface calibration settings, local and synchronised.
    [[nodiscard]] virtual QVariant getLocalCalibrationSettings() { return {}; }
    [[nodiscard]] virtual QVariant getCalibrationSettings() { return {}; }
    virtual int updateLocalCalibrationSettingsWithData(const QVariantMap &data) { Q_UNUSED(data); return -1; }
    virtual int updateCalibrationSettingsWithData(const QVariantMap &data) { Q_UNUSED(data); return -1; }
};

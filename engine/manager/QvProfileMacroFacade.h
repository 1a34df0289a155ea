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
    [[nodiscard]] virtual QVariant getProfileWithId(const QString &profileID) { Q_UNUSED(profileID); return {}; }
    // The stored device settings ("DeviceSettings" alone), or nothing.
    [[nodiscard]] virtual QVariant getProductDescriptionInfo() { return {}; }
    virtual int updateAllProfilesWithNewProfiles(const QVariantList &profiles) { Q_UNUSED(profiles); return -1; }
    // The legacy property list's buttons of a profile, and its active index.
    virtual int updateButtonsWithData(const QVariantList &data) { Q_UNUSED(data); return -1; }
    virtual int setAsActiveProfileWithID(qint64 index) { Q_UNUSED(index); return -1; }

    // Macros: all in list order (or nothing), one by list position, one event.
    [[nodiscard]] virtual QVariant getAllMacros() { return {}; }
    [[nodiscard]] virtual QVariant getMacro(qint64 index) { Q_UNUSED(index); return {}; }
    [[nodiscard]] virtual QVariant getSequenceInfoWithMacroId(const QString &macroId, qint64 index)
    {
        Q_UNUSED(macroId);
        Q_UNUSED(index);
        return {};
    }
    virtual int addNewMacroWithData(const QVariantMap &macro) { Q_UNUSED(macro); return -1; }
    virtual int modifyMacroDetails(const QVariantMap &details) { Q_UNUSED(details); return -1; }
    virtual int deleteMacroWithId(const QString &macroId) { Q_UNUSED(macroId); return -1; }
    virtual int resetMacros() { return -1; }
    virtual int updateSequenceInfoWithMacroId(const QString &macroId, qint64 index, const QVariantMap &item)
    {
        Q_UNUSED(macroId);
        Q_UNUSED(index);
        Q_UNUSED(item);
        return -1;
    }
    virtual int updateDelayWithMacroId(const QString &macroId, qint64 index, qint64 milliseconds)
    {
        Q_UNUSED(macroId);
        Q_UNUSED(index);
        Q_UNUSED(milliseconds);
        return -1;
    }
    virtual int deleteMacroEvent(const QString &macroId, qint64 row)
    {
        Q_UNUSED(macroId);
        Q_UNUSED(row);
        return -1;
    }
    virtual int deleteAllEventsMacro(qint64 index) { Q_UNUSED(index); return -1; }
    virtual int copyDelayToEvents(qint64 milliseconds, qint64 index)
    {
        Q_UNUSED(milliseconds);
        Q_UNUSED(index);
        return -1;
    }
    virtual int deleteMacro(qint64 index) { Q_UNUSED(index); return -1; }
    virtual int injectSequenceDataFromDevice(const QVariantList &items, qint64 index)
    {
        Q_UNUSED(items);
        Q_UNUSED(index);
        return -1;
    }

    // Inter-device functions.
    [[nodiscard]] virtual QVariant getInterdeviceFunctions() { return {}; }
    virtual int addInterdeviceWithData(const QVariantMap &function) { Q_UNUSED(function); return -1; }
    virtual int deleteInterdeviceWithId(const QString &functionId) { Q_UNUSED(functionId); return -1; }
    virtual int updateInterdeviceWithData(const QVariantMap &function) { Q_UNUSED(function); return -1; }

    // Lighting layers: uuid -> layer of a profile, one layer, the list saved.
    [[nodiscard]] virtual QVariant getRGBLayersFromProfile(const QString &profileID) { Q_UNUSED(profileID); return {}; }
    [[nodiscard]] virtual QVariant getRGBLayerWithId(const QString &layerID, const QString &profileID)
    {
        Q_UNUSED(layerID);
        Q_UNUSED(profileID);
        return {};
    }
    virtual int updateRGBLayerList(const QVariantList &layers, const QString &profileID)
    {
        Q_UNUSED(layers);
        Q_UNUSED(profileID);
        return -1;
    }

    // Surface calibration settings, local and synchronised.
    [[nodiscard]] virtual QVariant getLocalCalibrationSettings() { return {}; }
    [[nodiscard]] virtual QVariant getCalibrationSettings() { return {}; }
    virtual int updateLocalCalibrationSettingsWithData(const QVariantMap &data) { Q_UNUSED(data); return -1; }
    virtual int updateCalibrationSettingsWithData(const QVariantMap &data) { Q_UNUSED(data); return -1; }
};

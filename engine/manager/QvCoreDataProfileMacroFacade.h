#pragma once
// The profile and macro facade over the engine's storage: the product's
// profile and macro controller, which keeps the product's settings,
// profiles, macros, inter-device functions, calibration and lighting layers
// in the shared configuration store. Threads as QvCoreDataDevice.

#include "engine/manager/QvProfileMacroFacade.h"

#include <memory>

class QvCoreDataDelegateRelay;
class QvProfileMacroController;

namespace qv {
class QvCoreDataCache;
}

class QvCoreDataProfileMacroFacade final : public QvProfileMacroFacade
{
public:
    // initWithDefaultSettings: the product's "Default Settings", its name,
    // product id, the maker's vendor id; nothing when the store cannot be
    // reached.
    [[nodiscard]] static std::unique_ptr<QvCoreDataProfileMacroFacade>
    initWithDefaultSettings(const QVariantMap &defaultSettings, const QString &productName, quint16 pid,
                            quint16 vid);
    // The same over a given storage cache (not owned, outlives the facade).
    [[nodiscard]] static std::unique_ptr<QvCoreDataProfileMacroFacade>
    initWithDefaultSettings(qv::QvCoreDataCache *cache, const QVariantMap &defaultSettings,
                            const QString &productName, quint16 pid, quint16 vid);
    ~QvCoreDataProfileMacroFacade() override;

    void setDelegate(qv::QvCoreDataDeviceProtocol *delegate) override;
    QVariantMap getProductInfoSettings() override;
    QVariant getActiveProfileUUID() override;
    QVariant getActiveProfileSettings() override;
    QVariant rgbLayersFromProfile(const QString &profileID) override;
    int deleteRGBLayerWithId(const QString &layerID, const QString &profileID) override;
    QVariant getDefaultProfileSettings() override;
    int updateSettingsWithData(const QVariantList &data) override;
    int addNewProfileWithData(const QVariantList &data) override;
    int removeProfileWithData(const QVariantList &data) override;
    int setAsActiveProfileWithData(const QVariantList &data) override;
    int updateAllProfilesWithData(const QVariantList &data) override;
    int updateCommonSettingsWithData(const QVariantList &data) override;
    QVariantList getAllProfilesWithSettings() override;
    QVariant getLEDEffectsOfProfileWith(const QVariant &profileID) override;
    QVariant getLEDEffectsOfDefaultProfile() override;
    QVariant getLightingOfProfileWith(const QVariant &profileID) override;
    int appendMacroWithData(const QVariantList &items, const QVariant &macroId) override;
    int injectSequenceData(const QVariantList &items, const QVariant &macroId) override;
    QVariant getMacroWithId(const QVariant &macroId) override;
    QVariant getProfileWithId(const QString &profileID) override;
    QVariant getProductDescriptionInfo() override;
    int updateAllProfilesWithNewProfiles(const QVariantList &profiles) override;
    int updateButtonsWithData(const QVariantList &data) override;
    int setAsActiveProfileWithID(qint64 index) override;
    QVariant getAllMacros() override;
    QVariant getMacro(qint64 index) override;
    QVariant getSequenceInfoWithMacroId(const QString &macroId, qint64 index) override;
    int addNewMacroWithData(const QVariantMap &macro) override;
    int modifyMacroDetails(const QVariantMap &details) override;
    int deleteMacroWithId(const QString &macroId) override;
    int resetMacros() override;
    int updateSequenceInfoWithMacroId(const QString &macroId, qint64 index, const QVariantMap &item) override;
    int updateDelayWithMacroId(const QString &macroId, qint64 index, qint64 milliseconds) override;
    int deleteMacroEvent(const QString &macroId, qint64 row) override;
    int deleteAllEventsMacro(qint64 index) override;
    int copyDelayToEvents(qint64 milliseconds, qint64 index) override;
    int deleteMacro(qint64 index) override;
    int injectSequenceDataFromDevice(const QVariantList &items, qint64 index) override;
    QVariant getInterdeviceFunctions() override;
    int addInterdeviceWithData(const QVariantMap &function) override;
    int deleteInterdeviceWithId(const QString &functionId) override;
    int updateInterdeviceWithData(const QVariantMap &function) override;
    QVariant getRGBLayersFromProfile(const QString &profileID) override;
    QVariant getRGBLayerWithId(const QString &layerID, const QString &profileID) override;
    int updateRGBLayerList(const QVariantList &layers, const QString &profileID) override;
    QVariant getLocalCalibrationSettings() override;
    QVariant getCalibrationSettings() override;
    int updateLocalCalibrationSettingsWithData(const QVariantMap &data) override;
    int updateCalibrationSettingsWithData(const QVariantMap &data) override;

private:
    explicit QvCoreDataProfileMacroFacade(std::unique_ptr<QvProfileMacroController> controller);

    std::shared_ptr<QvCoreDataDelegateRelay> _relay;
    std::unique_ptr<QvProfileMacroController> _controller;
};

#pragma once
// The per-product front of what the engine stores about one product:
// profiles and device settings, the user's macros and their event
// sequences, inter-device functions, calibration and lighting layers. It
// holds no data: reads and writes go to storage facades (one bound to the
// product, two bound to no device) and a few to the product's legacy
// property list. Made and kept by the product's device manager; used on the
// engine's main thread.
//
// Write results: the facade's (0 success, 255 failure) unless said
// otherwise; -1 when a required argument, the macro or the event is missing
// and nothing was done.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace qv {
class QvCoreDataCache;
class QvCoreDataDevice;
class QvCoreDataDeviceProtocol;
} // namespace qv

class QvProfileMacroController
{
public:
    static constexpr int kMissing = -1;

    // From the product defaults {"DeviceSettings", "Profiles"}, over the
    // process's storage cache or a given one (not owned).
    static std::unique_ptr<QvProfileMacroController> initWithDefaultSettings(const QVariantMap &defaults);
    static std::unique_ptr<QvProfileMacroController> initWithDefaultSettings(qv::QvCoreDataCache *cache,
                                                                             const QVariantMap &defaults);
    // The facades go first, so no completion reaches a released delegate.
    ~QvProfileMacroController();
    QvProfileMacroController(const QvProfileMacroController &) = delete;
    QvProfileMacroController &operator=(const QvProfileMacroController &) = delete;

    // Kept (shared) and passed to the product and macro facades; a null
    // delegate changes nothing.
    void setDelegate(std::shared_ptr<qv::QvCoreDataDeviceProtocol> delegate);
    [[nodiscard]] const QString &productName() const { return _productName; }
    // The name the product is stored under.
    [[nodiscard]] static QString deviceNameForProduct(const QString &productString);

    // Reads.
    [[nodiscard]] std::optional<QVariantMap> getDefaultProfileSettings() const;
    [[nodiscard]] QVariantMap getProductInfoSettings() const;
    [[nodiscard]] std::optional<QVariantMap> getProductDescriptionInfo() const;
    [[nodiscard]] std::optional<QString> getActiveProfileUUID() const;
    [[nodiscard]] std::optional<QVariantMap> getActiveProfileSettings() const;
    [[nodiscard]] std::optional<QVariantList> getAllProfilesWithSettings() const;
    [[nodiscard]] std::optional<QVariantMap> getProfileWithId(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantList> getAllMacros() const;
    [[nodiscard]] std::optional<QVariantMap> getMacroWithId(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantMap> getMacro(qint64 index) const;
    [[nodiscard]] std::optional<QVariantMap> getSequenceInfoWithMacroId(const QString &uuid, qint64 index) const;
    [[nodiscard]] std::optional<QVariantList> getInterdeviceFunctions() const;
    [[nodiscard]] std::optional<QVariantMap> getLocalCalibrationSettings() const;
    [[nodiscard]] std::optional<QVariantMap> getCalibrationSettings() const;
    [[nodiscard]] std::optional<QVariantList> rgbLayersFromProfile(const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayersFromProfile(const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayerWithId(const QString &layerUUID,
                                                               const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getLEDEffectsOfProfileWith(const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getLEDEffectsOfDefaultProfile() const;
    [[nodiscard]] std::optional<QVariantList> getLightingOfProfileWith(const QString &profileUUID) const;

    // Profiles; the list arguments carry the request's data in order.
    [[nodiscard]] int addNewProfileWithData(const QVariantList &data);
    [[nodiscard]] int removeProfileWithData(const QVariantList &data);
    [[nodiscard]] int setAsActiveProfileWithData(const QVariantList &data);
    [[nodiscard]] int updateSettingsWithData(const QVariantList &data);
    [[nodiscard]] int updateAllProfilesWithData(const QVariantList &data);
    [[nodiscard]] int updateAllProfilesWithNewProfiles(const QVariantList &profiles);
    // On the legacy property list: 0 written, -1 not.
    [[nodiscard]] int updateCommonSettingsWithData(const QVariantList &data);
    [[nodiscard]] int updateButtonsWithData(const QVariantList &data);
    [[nodiscard]] int setAsActiveProfileWithID(qint64 index);

    // Macros.
    [[nodiscard]] int addNewMacroWithData(const QVariantMap &macro);
    [[nodiscard]] int modifyMacroDetails(const QVariantMap &details);
    [[nodiscard]] int appendMacroWithData(const QVariantList &items, const QString &uuid);
    [[nodiscard]] int injectSequenceData(const QVariantList &items, const QString &uuid);
    [[nodiscard]] int deleteMacroWithId(const QString &uuid);
    [[nodiscard]] int resetMacros();
    // Replaces one event; its press or release partner takes the new event
    // with the opposite command.
    [[nodiscard]] int updateSequenceInfoWithMacroId(const QString &uuid, qint64 index, const QVariantMap &item);
    // Sets the milliseconds of the wait at the index.
    [[nodiscard]] int updateDelayWithMacroId(const QString &uuid, qint64 index, qint64 milliseconds);
    // Removes the event shown on a display row and its partner.
    [[nodiscard]] int deleteMacroEvent(const QString &uuid, qint64 row);
    [[nodiscard]] int getOTFNameCTR() const;
    [[nodiscard]] int deleteAllEventsMacro(qint64 index);
    [[nodiscard]] int copyDelayToEvents(qint64 milliseconds, qint64 index);
    [[nodiscard]] int deleteMacro(qint64 index);
    [[nodiscard]] int injectSequenceDataFromDevice(const QVariantList &items, qint64 index);

    // The index of the partner of the event at the index (a press's later
    // release, a release's earlier press); -1 when there is none.
    [[nodiscard]] static qsizetype getPairOfSequence(qsizetype index, const QVariantList &sequence);
    // The index of the item shown on the display row; -1 past the last row.
    [[nodiscard]] static qsizetype itemIndexForDisplayRow(const QVariantList &sequence, qint64 row);

    // Inter-device functions, calibration, lighting layers.
    [[nodiscard]] int addInterdeviceWithData(const QVariantMap &function);
    [[nodiscard]] int deleteInterdeviceWithId(const QString &uuid);
    [[nodiscard]] int updateInterdeviceWithData(const QVariantMap &function);
    [[nodiscard]] int updateLocalCalibrationSettingsWithData(const QVariantMap &settings);
    [[nodiscard]] int updateCalibrationSettingsWithData(const QVariantMap &settings);
    [[nodiscard]] int updateRGBLayerList(const QVariantList &layers, const QString &profileUUID);
    [[nodiscard]] int deleteRGBLayerWithId(const QString &layerUUID, const QString &profileUUID);

private:
    QvProfileMacroController();
    // The macro and its sequence, when stored.
    [[nodiscard]] std::optional<QVariantMap> storedMacro(const QString &uuid) const;
    [[nodiscard]] int writeSequence(const QString &uuid, QVariantMap macro, const QVariantList &sequence);
    [[nodiscard]] qsizetype macroCount() const;

    QString _productName;
    std::unique_ptr<qv::QvCoreDataDevice> _profileCoreData;
    std::unique_ptr<qv::QvCoreDataDevice> _macroCoreData;
    std::unique_ptr<qv::QvCoreDataDevice> _interdeviceCoreData;
    std::shared_ptr<qv::QvCoreDataDeviceProtocol> _delegate;
};

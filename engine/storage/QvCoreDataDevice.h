#pragma once
// The view of the storage cache that one device manager uses: a facade bound
// to the device's name (profiles, lighting layers, calibration, mats, device
// settings) or, without a name, the user's macros and inter-device functions.
// It forwards reads and writes to the shared cache, merges partial updates
// into the cached record first, hears its own writes' completions, and turns
// the cache's change callbacks into the device-level callbacks of its
// delegate. Reads and writes on the caller's thread (the engine's main
// thread); callbacks are passed on on the thread they arrive on.

#include "engine/storage/QvCoreDataCacheProtocol.h"
#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <optional>

namespace qv {

class QvCoreDataCache;

class QvCoreDataDevice : public QvCoreDataCacheProtocol
{
public:
    // A facade over the process's cache (made and filled on first use); none
    // when there is no cache. With a name, a type and a default profile the
    // device is registered with the cache and the store. An empty name makes
    // the device-less facade.
    static std::unique_ptr<QvCoreDataDevice> initWithDevice(const QString &deviceName, quint16 pid, quint16 vid,
                                                            const QString &deviceType,
                                                            const QVariantMap &defaultProfile);
    // The same over a given cache (not owned; it outlives the facade).
    static std::unique_ptr<QvCoreDataDevice> initWithDevice(QvCoreDataCache *cache, const QString &deviceName,
                                                            quint16 pid, quint16 vid, const QString &deviceType,
                                                            const QVariantMap &defaultProfile);
    // Leaves the cache's groups and waits for the changes being handled and
    // the writes it queued, so that no callback reaches it afterwards.
    ~QvCoreDataDevice() override;
    QvCoreDataDevice(const QvCoreDataDevice &) = delete;
    QvCoreDataDevice &operator=(const QvCoreDataDevice &) = delete;

    // Not owned. Registers the facade with the cache under its device name,
    // or "Macros" for the device-less facade; call once.
    void setDelegate(QvCoreDataDeviceProtocol *delegate);
    [[nodiscard]] const QVariantMap &getDefaultProfile() const { return _defaultProfile; }
    [[nodiscard]] const std::optional<QString> &deviceName() const { return _deviceName; }
    [[nodiscard]] bool hasNewLighting() const { return newLighting; }

    // Results are CacheResultCode: the cache's own, or 255 when the facade
    // refuses (a device operation without a device name, a missing argument,
    // nothing cached to merge into). Reads answer none in those cases.
    [[nodiscard]] std::optional<QVariantList> getMacros() const;
    [[nodiscard]] std::optional<QVariantMap> getMacroWithUUID(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantMap> getMacrosInDictionary() const;
    [[nodiscard]] int addMacro(const QVariantMap &macro);
    [[nodiscard]] int updateMacroWithUUID(const QString &uuid, const QVariantMap &details);
    [[nodiscard]] int deleteMacroWithUUID(const QString &uuid);
    [[nodiscard]] int deleteAllMacros();

    [[nodiscard]] std::optional<QVariantList> getInterDeviceFunctions() const;
    [[nodiscard]] std::optional<QVariantMap> getInterDeviceFunctionWithUUID(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantMap> getInterDeviceFunctionsInDictionary() const;
    [[nodiscard]] int addInterDeviceFunction(const QVariantMap &function);
    [[nodiscard]] int updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariantMap &details);
    [[nodiscard]] int deleteInterDeviceFunctionWithUUID(const QString &uuid);
    [[nodiscard]] int deleteAllInterDeviceFunctions();

    [[nodiscard]] std::optional<QVariantList> getProfiles() const;
    [[nodiscard]] std::optional<QVariantMap> getProfileWithUUID(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantMap> getProfilesInDictionary() const;
    [[nodiscard]] int addProfile(const QVariantMap &profile);
    // Merged into the cached profile; without lighting in the default
    // profile, the merged profile carries no "Lighting".
    [[nodiscard]] int updateProfileWithUUID(const QString &uuid, const QVariantMap &details);
    [[nodiscard]] int deleteProfileWithUUID(const QString &uuid);
    [[nodiscard]] int deleteAllProfiles();

    [[nodiscard]] std::optional<QVariantList> rgbLayersFromProfile(const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayerWithUUID(const QString &uuid, const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayersFromProfile(const QString &profileUUID) const;
    [[nodiscard]] int saveRGBLayer(const QVariantMap &layer, const QString &profileUUID);
    [[nodiscard]] int saveRGBLayerList(const QVariantList &layers, const QString &profileUUID);
    [[nodiscard]] int deleteRGBLayerWithUUID(const QString &uuid, const QString &profileUUID);

    [[nodiscard]] std::optional<QVariantMap> getCalibrationSettings() const;
    [[nodiscard]] int updateCalibrationSettings(const QVariantMap &calibration);
    [[nodiscard]] std::optional<QVariantMap> getLocalCalibrationSettings() const;
    [[nodiscard]] int updateLocalCalibrationSettings(const QVariantMap &calibration);

    [[nodiscard]] std::optional<QVariantList> getMats() const;
    [[nodiscard]] int addMat(const QVariantMap &mat);
    [[nodiscard]] int updateMat(const QString &squal, const QVariantMap &mat);
    [[nodiscard]] int deleteMat(const QString &squal);
    [[nodiscard]] std::optional<QVariantList> getLocalMats() const;
    [[nodiscard]] int addLocalMat(const QVariantMap &mat);
    [[nodiscard]] int updateLocalMat(const QString &squal, const QVariantMap &mat);
    [[nodiscard]] int deleteLocalMat(const QString &squal);

    [[nodiscard]] std::optional<QVariantMap> getDeviceSettings() const;
    // Merged into the cached settings (memory only). A new "ActiveProfile"
    // rewrites the old and the new active profile's "Active"; a new
    // "ProfileOSDOn" rewrites it in every cached profile of the device.
    [[nodiscard]] int updateDeviceSettings(const QVariantMap &settings);

    // From the cache.
    void coreDataChanged(const QVariantMap &completion) override;
    void batchUpdateStarted(bool started) override;
    void deviceChange(const QString &deviceName, int change) override;
    void macroChangeUUID(const QString &uuid, int change) override;
    void interDeviceChangeUUID(const QString &uuid, int change) override;
    void profileChageUUID(const QString &uuid, const QString &deviceName, int change) override;
    void calibrationListChageForDevice(const QString &deviceName, int change) override;
    void rgblayerChange(const QString &layerUUID, const QString &deviceName, const QString &profileUUID,
                        int change) override;
    void userChange(int change) override;

private:
    explicit QvCoreDataDevice(QvCoreDataCache *cache) : _coreDataCache(cache) {}
    // The device name of a device operation; none on the device-less facade.
    [[nodiscard]] const QString *device() const;
    [[nodiscard]] static QVariantMap merged(QVariantMap cached, const QVariantMap &details);

    QvCoreDataCache *const _coreDataCache;
    std::atomic<QvCoreDataDeviceProtocol *> _delegate{nullptr};
    quint16 _pid = 0;
    quint16 _vid = 0;
    QString _deviceType;
    std::optional<QString> _deviceName;
    QVariantMap _defaultProfile;
    bool newLighting = false;
};

} // namespace qv

#pragma once
// Applies a settings dictionary to a product's device: keeps only the keys
// the product's default profile has, sorts them into the sensitivity,
// lighting and remaining groups, handles a few keys itself and hands every
// other key K to the first feature controller that answers the operation
// "K:" with the argument array of its key. Owns the product's feature
// controllers; one per device manager, for the life of the process.
//
// Threads: applications run on the caller's thread (the main thread for
// requests, the storage bridge's change queue, a product queue's worker for
// reply handlers). The process-wide auto-sync map is touched only under its
// lock.

#include "engine/core/QvCommandQueueInterface.h"
#include "engine/manager/QvFeatureController.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QvDeviceInterface;
class QvLightingCompositor;
class QvProfileMacroFacade;

class QvDeviceSettingsController
{
public:
    // Keys handled here rather than routed.
    static constexpr char kIsDeviceWired[] = "IsDeviceWired";
    static constexpr char kNeedToUpdateDevice[] = "NeedToUpdateDevice";
    static constexpr char kDPIX[] = "DPIX";
    static constexpr char kDPIY[] = "DPIY";
    static constexpr char kLighting[] = "Lighting";
    static constexpr char kLEDEffectList[] = "LEDEffectList";
    static constexpr char kGameMode[] = "GameMode";
    static constexpr char kGameModeLED[] = "GameModeLED";
    static constexpr quint16 kPlatform1000 = 0x1000;
    static constexpr quint16 kPlatform2000 = 0x2000;
    static constexpr quint16 kPlatform4000 = 0x4000;

    // Routing order of the feature controllers; a slot stays empty until its
    // controller is built.
    enum Slot : int {
        APM = 0,
        Button,
        Key,
        LED,
        AudioSystemSettings,
        DeviceAudio,
        SlotCount
    };

    // initWithPID:profileMacroController:andDefaultSettings: the facade is
    // the manager's (not owned; it outlives the controller).
    QvDeviceSettingsController(quint16 pid, QvProfileMacroFacade *facade, const QVariantMap &defaultSettings,
                               std::shared_ptr<QvCommandQueueInterface> commandQueue);
    ~QvDeviceSettingsController();
    QvDeviceSettingsController(const QvDeviceSettingsController &) = delete;
    QvDeviceSettingsController &operator=(const QvDeviceSettingsController &) = delete;

    // -1 when the key dispatch had no key at all, otherwise 0 (also when
    // the device has no link).
    int setDeviceSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    // Headset audio is created at link-up; nothing until it is built.
    void initializeAudioSettings();
    // Clears the custom colour controller's cache, when there is one.
    void resetRGBMatrixCache();
    // YES for 13 (starlight) while a basic starlight effect is set.
    [[nodiscard]] bool isSoftwareDrivenEffect(qint64 effect) const;

    // The controller of a routing slot, and its replacement (takes it).
    [[nodiscard]] QvFeatureController *controller(Slot slot) const { return _controllers.at(slot).get(); }
    void setController(Slot slot, std::unique_ptr<QvFeatureController> controller);
    // The first controller of the routing order that answers the operation.
    [[nodiscard]] QvFeatureController *routeOperation(const QString &operation, quint16 platform) const;

    // Accessors.
    [[nodiscard]] quint16 productID() const { return _productID; }
    [[nodiscard]] QString productName() const;
    void setProductName(const QString &name);
    void setPrismelEffectsManager(QvLightingCompositor *compositor);
    [[nodiscard]] bool specialOTFEffectRunning() const { return _specialOTFEffectRunning; }
    void setSpecialOTFEffectRunning(bool running) { _specialOTFEffectRunning = running; }
    [[nodiscard]] QVariant basicRippleEffect() const { return _basicRippleEffect; }
    void setBasicRippleEffect(const QVariant &effect) { _basicRippleEffect = effect; }
    [[nodiscard]] QVariant basicFireEffect() const { return _basicFireEffect; }
    void setBasicFireEffect(const QVariant &effect) { _basicFireEffect = effect; }
    [[nodiscard]] QVariant basicStarLightEffect() const { return _basicStarLightEffect; }
    void setBasicStarLightEffect(const QVariant &effect) { _basicStarLightEffect = effect; }
    [[nodiscard]] quint16 minDPIValue() const { return _minDPIValue; }
    void setMinDPIValue(quint16 value) { _minDPIValue = value; }
    [[nodiscard]] bool autoSyncEnabled() const { return mAutoSyncEnabled; }
    [[nodiscard]] const QVariantMap &defaultProfile() const { return _defaultProfile; }
    [[nodiscard]] QVariantMap lastBasicRGBSetting() const;
    [[nodiscard]] QVariantList lastBasicLightingsInfoForAltLogoDevice() const;
    [[nodiscard]] QVariantMap autoSyncData() const;
    [[nodiscard]] qint64 prismelMatrixMaxRow() const { return _prismelMatrixMaxRow; }
    [[nodiscard]] qint64 prismelMatrixMaxColumn() const { return _prismelMatrixMaxColumn; }

    // The process's auto-sync map entry of a product: the auto-sync effect
    // numbers of its last applied lighting; nothing when it has none.
    [[nodiscard]] static std::optional<QVariantList> autoSyncEffectsOfProduct(quint16 pid);

    // The description of the lowest LED id in an "LEDEffectList" (keys are
    // LED ids in decimal; other keys come after them in key order).
    [[nodiscard]] static QVariantMap firstValueOfEffectList(const QVariantMap &effectList);

private:
    struct Application;

    int dispatchKeys(const QVariantMap &settings, int classID, QvDeviceInterface *device,
                     const QVariantMap &directions, quint16 platform);
    void dispatchKey(Application &application, const QString &key, const QVariant &value);
    void applyDPI(Application &application, const QString &key);
    void applyLighting(Application &application, const QVariant &ledList);
    void applyAdvancedLayers(const Application &application, const QVariantMap &firstEffect);
    void mergeIntoLastBasic(const QVariantMap &led);
    void finishAutoSync(const Application &application);
    // Routes and runs; false when no controller answered.
    bool perform(const QString &operation, const QVariant &argument, quint16 platform);
    bool performOnSlot(Slot slot, const QString &operation, const QVariant &argument);

    const quint16 _productID;
    QvProfileMacroFacade *const mProfileMacroController;
    std::shared_ptr<QvCommandQueueInterface> _commandQueue;
    std::array<std::unique_ptr<QvFeatureController>, SlotCount> _controllers;
    QvLightingCompositor *mPrismelEffectsManager = nullptr;

    mutable std::mutex _lock; // the fields below that other threads read
    QString _productName;
    QVariantMap _autoSyncData;
    QVariantMap _lastBasicRGBSetting;
    QVariantList mLastBasicLightingsInfoForAltLogoDevice;

    QVariantMap _defaultProfile;
    QVariantMap _defaultSettings;
    bool mAutoSyncEnabled = false;
    bool _specialOTFEffectRunning = false;
    QVariant _basicRippleEffect;
    QVariant _basicFireEffect;
    QVariant _basicStarLightEffect;
    quint16 _minDPIValue = 0;
    std::atomic<qint64> _prismelMatrixMaxRow {6};
    std::atomic<qint64> _prismelMatrixMaxColumn {22};
};

#pragma once
// A device manager for device-object tests: it answers what a device object
// asks of its owner (wired or not, keyboard layout, single-key brightness,
// the active profile) from values the test sets, from any thread, and does
// nothing for every other call.

#include "engine/manager/QvDeviceManager.h"

#include <QVariantMap>

#include <atomic>
#include <mutex>

class QvStubDeviceManager final : public QvDeviceManager
{
public:
    std::atomic<bool> wired {true};
    std::atomic<quint8> keyboardLayout {0};
    std::atomic<bool> singleKeyBrightness {false};

    void setActiveProfile(const QVariantMap &profile)
    {
        std::lock_guard guard(_lock);
        _activeProfile = profile;
    }

    bool isDeviceWired() const override { return wired; }
    quint8 layout() const override { return keyboardLayout; }
    bool deviceBrightnessSingleKey() const override { return singleKeyBrightness; }
    // 1: the active profile; nothing for any other query.
    QVariant manageProfiles(int query) override
    {
        std::lock_guard guard(_lock);
        return query == 1 && !_activeProfile.isEmpty() ? QVariant(_activeProfile) : QVariant();
    }
    QvDeviceInterface *device() const override { return nullptr; }

    void setMinFwVersionWithDeviceEdition(int) override {}
    void setDeviceBrightnessSingleKey(bool) override {}
    void setScaleDPI(bool) override {}
    void setCalibrationVersion(float) override {}
    void setDeviceSupportsVelmora1_0(bool) override {}
    void setIsDeviceWired(bool) override {}
    void setMinDPIValue(const QVariant &) override {}
    void setDeviceInfo(const QVariantMap &) override {}
    void setDeviceToMaxDPI() override {}
    void setUserlogsout(bool) override {}
    bool isCurrentUserLoggedIn() const override { return {}; }
    void otfmCancelled() override {}
    QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &, int) override { return {}; }
    QVariant getActiveProfileSettings() override { return {}; }
    QVariant getAllRGBLayersForProfile(const QVariant &) override { return {}; }
    void setRGBLayers(const QVariantMap &, const QVariant &) override {}
    void deleteRGBLayers(const QVariantList &, const QVariant &) override {}
    QVariant manageSurfaceCalibrationWithDictionary(const QVariant &, int) override { return {}; }
    void getFirmwareVersion() override {}
    void getSerialNumber() override {}
    void setSerialNumberRequest(bool) override {}
    void getEditionInfoWithFWVersion(quint16) override {}
    void getBatteryLevelUsingDevice(QvDeviceInterface *) override {}
    void getDeviceChargingStatusUsingDevice(QvDeviceInterface *) override {}
    void getDeviceMacroKeysCoverInfo() override {}
    void getMouseSidePadConnectionStatus() override {}
    void getDeviceMode() override {}
    void listenForHIDReportsUsingDevice(QvDeviceInterface *, bool) override {}
    void listenForDeviceAttachmentUsingDevice(QvDeviceInterface *, bool) override {}
    void startAutoAdjustMicLevel() override {}
    void stopAutoAdjustMicLevel() override {}
    void resetDeviceToDefault() override {}
    void setDeviceMode(int, quint8) override {}
    void setDefaultMultimediaMapToDriver() override {}
    void setGameModeUsingDevice(QvDeviceInterface *, int) override {}
    void setGameModeLED(bool) override {}
    void setLightingToSpectrumCycling() override {}
    void setAdvanceLightingToPreviousBasic() override {}
    void setReactiveEffectToStaticEffectForMousemat() override {}
    void switchToGameMode(bool) override {}
    void setMacroLED(QvDeviceInterface *, bool) override {}
    void setLEDEffectStatic(QvDeviceInterface *) override {}
    void clearOTFSpecialEffect() override {}
    void setLEDTransitionTime(bool, QvDeviceInterface *) override {}
    void setKBLEDStaticEffectUsingDevice(QvDeviceInterface *, quint8, quint8) override {}
    void setTempKBRGBColorUsingDevice(QvDeviceInterface *, const QVariantMap &, quint8) override {}

private:
    mutable std::mutex _lock;
    QVariantMap _activeProfile;
};

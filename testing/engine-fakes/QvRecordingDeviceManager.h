#pragma once
// A device manager that records every call the engine core makes on it in a
// journal, prefixed with its product id, and answers from values the test
// sets. Its device is a QvRecordingDevice made from the manager settings:
// the product id is "PID" (wired) or "DockPID" of Default
// Settings/DeviceSettings, the type its "DeviceType", the command
// directions the "Device Configuration". Main thread.

#include "engine/manager/QvDeviceManager.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/engine-fakes/QvRecordingJournal.h"

#include <functional>
#include <memory>

class QvRecordingDeviceManager final : public QvDeviceManager
{
public:
    QvRecordingDeviceManager(const QVariantMap &settings, bool isWired, std::shared_ptr<QvRecordingJournal> journal);
    ~QvRecordingDeviceManager() override;

    // Makes recording managers; configure runs on each new one before the
    // engine sees it.
    [[nodiscard]] static Factory factory(std::shared_ptr<QvRecordingJournal> journal,
                                         std::function<void(QvRecordingDeviceManager &)> configure = {});

    QvDeviceInterface *device() const override { return _hasDevice ? &_device : nullptr; }
    void setMinFwVersionWithDeviceEdition(int version) override;
    void setDeviceBrightnessSingleKey(bool singleKey) override;
    void setScaleDPI(bool scale) override;
    void setCalibrationVersion(float version) override;
    void setDeviceSupportsVelmora1_0(bool supports) override;
    void setIsDeviceWired(bool wired) override;
    void setMinDPIValue(const QVariant &minimum) override;
    void setDeviceInfo(const QVariantMap &deviceInfo) override;
    void setDeviceToMaxDPI() override;
    void setUserlogsout(bool loggedOut) override;
    bool isCurrentUserLoggedIn() const override { return _loggedIn; }
    void otfmCancelled() override;
    QVariant manageProfiles(int query) override;
    QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) override;
    QVariant manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation) override;
    void getFirmwareVersion() override;
    void getSerialNumber() override;
    void setSerialNumberRequest(bool requested) override;
    void resetDeviceToDefault() override;
    void setDeviceMode(int mode, quint8 parameter) override;
    void setDefaultMultimediaMapToDriver() override;
    void setGameModeUsingDevice(QvDeviceInterface *device, int value) override;
    void setGameModeLED(bool on) override;
    void setLightingToSpectrumCycling() override;
    void setAdvanceLightingToPreviousBasic() override;
    void setReactiveEffectToStaticEffectForMousemat() override;

    const QVariantMap &settings() const { return _settingsGiven; }
    bool isWiredAtCreation() const { return _isWiredAtCreation; }
    QvRecordingDevice &recordingDevice() { return _device; }
    void setHasDevice(bool has) { _hasDevice = has; }

    // Answers.
    bool _loggedIn = false;
    QVariantMap _productInformation; // manageProfiles 8
    QVariantList _profiles;          // manageProfiles 2
    QVariant _calibration;           // manageSurfaceCalibrationWithDictionary 0

private:
    void record(const QString &call) const;

    QVariantMap _settingsGiven;
    bool _isWiredAtCreation;
    std::shared_ptr<QvRecordingJournal> _journal;
    mutable QvRecordingDevice _device;
    bool _hasDevice = true;
};

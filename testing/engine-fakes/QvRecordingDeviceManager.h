#pragma once
// A device manager that records every call the engine core makes on it in a
// journal, prefixed with its product id, and answers from values the test
// sets. Its device is a QvRecordingDevice made from the manager settings:
// the product id is "PID" (wired) or "DockPID" of Default
// Settings/DeviceSettings, the type its "DeviceType", the command
// directions the "Device Configuration". Main thread.
//
// Besides the journal it keeps each call with its arguments (calls()), the
// device item of a manager argument list and a device argument written as
// "<own device>", "<other device>" or "<no device>"; the device's own calls
// appear there as "device.<name>". A device query whose answer id the test
// has set in _deviceAnswers is answered at once on the configurator's port,
// as the device's reply would be: {"ProductID"} and the set entries.

#include "engine/manager/QvDeviceManager.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/engine-fakes/QvRecordingJournal.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class QvRecordingDeviceManager final : public QvDeviceManager
{
public:
    struct Call
    {
        QString name;
        QVariantList arguments;
    };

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
    QVariant getActiveProfileSettings() override;
    bool isDeviceWired() const override { return _isDeviceWired; }
    QVariant getAllRGBLayersForProfile(const QVariant &profileId) override;
    void setRGBLayers(const QVariantMap &layers, const QVariant &profileId) override;
    void deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId) override;
    void getEditionInfoWithFWVersion(quint16 version) override;
    void getBatteryLevelUsingDevice(QvDeviceInterface *device) override;
    void getDeviceChargingStatusUsingDevice(QvDeviceInterface *device) override;
    void getDeviceMacroKeysCoverInfo() override;
    void getMouseSidePadConnectionStatus() override;
    void getDeviceMode() override;
    void listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen) override;
    void listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen) override;
    void startAutoAdjustMicLevel() override;
    void stopAutoAdjustMicLevel() override;
    void switchToGameMode(bool recording) override;
    void setMacroLED(QvDeviceInterface *device, bool on) override;
    void setLEDEffectStatic(QvDeviceInterface *device) override;
    void clearOTFSpecialEffect() override;
    void setLEDTransitionTime(bool fade, QvDeviceInterface *device) override;
    void setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect, quint8 classId) override;
    void setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb, quint8 classId) override;

    [[nodiscard]] QList<Call> calls() const { return _calls; }
    // The calls of one name, in order.
    [[nodiscard]] QList<Call> calls(const QString &name) const;
    void clearCalls() { _calls.clear(); }

    const QVariantMap &settings() const { return _settingsGiven; }
    bool isWiredAtCreation() const { return _isWiredAtCreation; }
    QvRecordingDevice &recordingDevice() { return _device; }
    void setHasDevice(bool has) { _hasDevice = has; }

    // Answers.
    bool _loggedIn = false;
    QVariantMap _productInformation; // manageProfiles 8
    QVariant _profiles;              // manageProfiles 2 (a list, or nothing)
    QVariant _calibration;           // manageSurfaceCalibrationWithDictionary 0
    QVariant _syncedCalibration;     // manageSurfaceCalibrationWithDictionary 2
    QVariant _activeProfile;         // manageProfiles 1
    QVariant _productDescription;    // manageProfiles 7
    QVariant _activeProfileSettings; // getActiveProfileSettings
    QHash<int, QVariant> _operationAnswers;   // manageDeviceProfilesAndSettingsWithData by operation
    QHash<QString, QVariant> _profileLayers;  // getAllRGBLayersForProfile by profile id text
    QHash<qint32, QVariantMap> _deviceAnswers; // device query answers by answer id
    bool _isDeviceWired = true;

private:
    void record(const QString &call) const;
    void keep(const QString &name, const QVariantList &arguments);
    QVariant deviceName(const QvDeviceInterface *device) const;
    QVariantList normalized(const QVariantList &arguments) const;
    void answer(qint32 messageId) const;

    QList<Call> _calls;
    bool _serialNumberRequested = false;

    QVariantMap _settingsGiven;
    bool _isWiredAtCreation;
    std::shared_ptr<QvRecordingJournal> _journal;
    mutable QvRecordingDevice _device;
    bool _hasDevice = true;
};

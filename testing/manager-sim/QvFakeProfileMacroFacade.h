#pragma once
// A profile and macro facade answering from values the test sets, writing
// down the layers it is asked to delete and the recorded events it is asked
// to store, and keeping macros and inter-device functions in memory.
// Thread-safe.

#include "engine/manager/QvProfileMacroFacade.h"

#include <QStringList>
#include <QVariantMap>

#include <mutex>

class QvFakeProfileMacroFacade final : public QvProfileMacroFacade
{
public:
    void setDelegate(qv::QvCoreDataDeviceProtocol *delegate) override { _delegate = delegate; }
    QVariantMap getProductInfoSettings() override
    {
        std::lock_guard guard(_lock);
        return _productInfo;
    }
    QVariant getActiveProfileUUID() override
    {
        std::lock_guard guard(_lock);
        const QVariantMap settings = _productInfo.value(QStringLiteral("DeviceSettings")).toMap();
        return settings.contains(QStringLiteral("ActiveProfile")) ? settings.value(QStringLiteral("ActiveProfile"))
                                                                   : QVariant();
    }
    QVariant getActiveProfileSettings() override
    {
        std::lock_guard guard(_lock);
        return _activeProfile.isEmpty() ? QVariant() : QVariant(_activeProfile);
    }
    QVariant rgbLayersFromProfile(const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        return _layers.contains(profileID) ? _layers.value(profileID) : QVariant();
    }
    int deleteRGBLayerWithId(const QString &layerID, const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        _deletedLayers.append(profileID + QLatin1Char('/') + layerID);
        return 0;
    }

    QVariant getDefaultProfileSettings() override
    {
        std::lock_guard guard(_lock);
        return _defaultProfile.isEmpty() ? QVariant() : QVariant(_defaultProfile);
    }
    // Writes the update down and merges it into the active profile when the
    // ids agree.
    int updateSettingsWithData(const QVariantList &data) override
    {
        std::lock_guard guard(_lock);
        _updates.append(QVariant(data));
        const QVariantMap changes = data.value(1).toMap();
        if (!_activeProfile.isEmpty() && _activeProfile.value(QStringLiteral("ProfileID")) == data.value(0)) {
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                _activeProfile.insert(it.key(), it.value());
        }
        return _updateSettingsResult;
    }
    // Writes "ActiveProfile" into the device settings.
    int setAsActiveProfileWithData(const QVariantList &data) override
    {
        std::lock_guard guard(_lock);
        QVariantMap settings = _productInfo.value(QStringLiteral("DeviceSettings")).toMap();
        settings.insert(QStringLiteral("ActiveProfile"), data.value(0));
        _productInfo.insert(QStringLiteral("DeviceSettings"), settings);
        return 0;
    }
    QVariantList getAllProfilesWithSettings() override
    {
        std::lock_guard guard(_lock);
        return _productInfo.value(QStringLiteral("Profiles")).toList();
    }
    // Writes down each store of recorded events ("append" or "inject").
    int appendMacroWithData(const QVariantList &items, const QVariant &macroId) override
    {
        std::lock_guard guard(_lock);
        _macroWrites.append(QVariant(QVariantList {QStringLiteral("append"), macroId, QVariant(items)}));
        return 0;
    }
    int injectSequenceData(const QVariantList &items, const QVariant &macroId) override
    {
        std::lock_guard guard(_lock);
        _macroWrites.append(QVariant(QVariantList {QStringLiteral("inject"), macroId, QVariant(items)}));
        return 0;
    }
    QVariantList macroWrites() const
    {
        std::lock_guard guard(_lock);
        return _macroWrites;
    }

    // Macros, inter-device functions and the profile list, kept in memory
    // with the store's answers: -1 for a macro that is not there, 255 for
    // an inter-device function that is not there.
    QVariant getAllMacros() override
    {
        std::lock_guard guard(_lock);
        return _macros.isEmpty() ? QVariant() : QVariant(_macros);
    }
    QVariant getMacroWithId(const QVariant &macroId) override
    {
        std::lock_guard guard(_lock);
        const qsizetype at = macroAt(macroId.toString());
        return at < 0 ? QVariant() : _macros.at(at);
    }
    QVariant getMacro(qint64 index) override
    {
        std::lock_guard guard(_lock);
        return index >= 0 && index < _macros.size() ? _macros.at(index) : QVariant();
    }
    // Writes down the delay and the macro position ("copyDelay").
    int copyDelayToEvents(qint64 milliseconds, qint64 index) override
    {
        std::lock_guard guard(_lock);
        _macroWrites.append(QVariant(QVariantList {QStringLiteral("copyDelay"), milliseconds, index}));
        return 0;
    }
    int addNewMacroWithData(const QVariantMap &macro) override
    {
        std::lock_guard guard(_lock);
        _macros.append(macro);
        return 0;
    }
    int deleteMacroWithId(const QString &macroId) override
    {
        std::lock_guard guard(_lock);
        const qsizetype at = macroAt(macroId);
        if (at < 0)
            return -1;
        _macros.removeAt(at);
        return 0;
    }
    QVariant getProductDescriptionInfo() override
    {
        std::lock_guard guard(_lock);
        return _productInfo.contains(QStringLiteral("DeviceSettings")) ? _productInfo.value(QStringLiteral("DeviceSettings"))
                                                                       : QVariant();
    }
    int profileListWrites() const
    {
        std::lock_guard guard(_lock);
        return _profileListWrites;
    }
    QVariant getInterdeviceFunctions() override
    {
        std::lock_guard guard(_lock);
        return _functions.isEmpty() ? QVariant() : QVariant(_functions);
    }
    int addInterdeviceWithData(const QVariantMap &function) override
    {
        std::lock_guard guard(_lock);
        _functions.append(function);
        return 0;
    }
    int deleteInterdeviceWithId(const QString &functionId) override
    {
        std::lock_guard guard(_lock);
        const qsizetype at = functionAt(functionId);
        if (at < 0)
            return 255;
        _functions.removeAt(at);
        return 0;
    }
    int updateInterdeviceWithData(const QVariantMap &function) override
    {
        std::lock_guard guard(_lock);
        const qsizetype at = functionAt(function.value(QStringLiteral("Interdevice ID")).toString());
        if (at < 0)
            return 255;
        _functions[at] = function;
        return 0;
    }
    QVariant getLocalCalibrationSettings() override
    {
        std::lock_guard guard(_lock);
        return _localCalibration.isEmpty() ? QVariant() : QVariant(_localCalibration);
    }
    int updateLocalCalibrationSettingsWithData(const QVariantMap &data) override
    {
        std::lock_guard guard(_lock);
        _localCalibration = data;
        return 0;
    }
    void setDefaultProfile(const QVariantMap &profile)
    {
        std::lock_guard guard(_lock);
        _defaultProfile = profile;
    }
    QVariantList updates() const
    {
        std::lock_guard guard(_lock);
        return _updates;
    }

    void setProductInfo(const QVariantMap &info)
    {
        std::lock_guard guard(_lock);
        _productInfo = info;
    }
    void setActiveProfile(const QVariantMap &profile)
    {
        std::lock_guard guard(_lock);
        _activeProfile = profile;
    }
    void setLayers(const QString &profileID, const QVariantList &layers)
    {
        std::lock_guard guard(_lock);
        _layers.insert(profileID, layers);
    }
    QStringList deletedLayers() const
    {
        std::lock_guard guard(_lock);
        return _deletedLayers;
    }
    qv::QvCoreDataDeviceProtocol *delegate() const { return _delegate; }

    // On-board fetch and lighting layers. Replacing all profiles keeps the
    // store's rule: a profile whose "ProfileID" is already there is refused
    // (and left out), the result is that of the last one added.
    int updateAllProfilesWithNewProfiles(const QVariantList &profiles) override
    {
        std::lock_guard guard(_lock);
        QVariantList kept;
        QStringList ids;
        int result = 0;
        for (const QVariant &entry : profiles) {
            const QString id = entry.toMap().value(QStringLiteral("ProfileID")).toString();
            result = id.isEmpty() || ids.contains(id) ? 255 : 0;
            if (result == 0) {
                ids.append(id);
                kept.append(entry);
            }
        }
        _productInfo.insert(QStringLiteral("Profiles"), kept);
        ++_profileListWrites;
        return result;
    }
    QVariant getRGBLayersFromProfile(const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        if (!_layers.contains(profileID))
            return {};
        QVariantMap byUUID;
        for (const QVariant &layer : _layers.value(profileID).toList())
            byUUID.insert(layer.toMap().value(QStringLiteral("uuid")).toString(), layer);
        return byUUID;
    }
    int updateRGBLayerList(const QVariantList &layers, const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        _layers.insert(profileID, layers);
        return 0;
    }
    // What updateSettingsWithData answers (0 unless set).
    void setUpdateSettingsResult(int result)
    {
        std::lock_guard guard(_lock);
        _updateSettingsResult = result;
    }
    // Stored profiles, layers and synchronised calibration, as the store
    // callbacks read them.
    QVariant getProfileWithId(const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        const QVariantList profiles = _productInfo.value(QStringLiteral("Profiles")).toList();
        const qsizetype at = indexWith(profiles, "ProfileID", profileID);
        return at < 0 ? QVariant() : profiles.at(at);
    }
    QVariant getRGBLayerWithId(const QString &layerID, const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        const QVariantList layers = _layers.value(profileID).toList();
        const qsizetype at = indexWith(layers, "uuid", layerID);
        return at < 0 ? QVariant() : layers.at(at);
    }
    QVariant getCalibrationSettings() override
    {
        std::lock_guard guard(_lock);
        return _calibration.isEmpty() ? QVariant() : QVariant(_calibration);
    }
    void setCalibrationSettings(const QVariantMap &calibration)
    {
        std::lock_guard guard(_lock);
        _calibration = calibration;
    }
    // Writes each added profile down; the store keeps none of them.
    int addNewProfileWithData(const QVariantList &data) override
    {
        std::lock_guard guard(_lock);
        _addedProfiles.append(data.value(0));
        return 0;
    }
    QVariantList addedProfiles() const
    {
        std::lock_guard guard(_lock);
        return _addedProfiles;
    }

private:
    // Under the lock.
    // The position of the first entry whose key has the value; -1 for none.
    static qsizetype indexWith(const QVariantList &list, const char *key, const QString &value)
    {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).toMap().value(QLatin1String(key)).toString() == value)
                return i;
        }
        return -1;
    }
    qsizetype macroAt(const QString &macroId) const { return indexWith(_macros, "macroID", macroId); }
    qsizetype functionAt(const QString &functionId) const { return indexWith(_functions, "Interdevice ID", functionId); }
    int _updateSettingsResult = 0;

    mutable std::mutex _lock;
    QVariantList _macros;
    QVariantList _functions;
    int _profileListWrites = 0;
    QVariantMap _productInfo;
    QVariantMap _activeProfile;
    QVariantMap _defaultProfile;
    QVariantMap _localCalibration;
    QVariantList _macroWrites;
    QVariantList _updates;
    QVariantMap _layers;
    QStringList _deletedLayers;
    QVariantMap _calibration;
    QVariantList _addedProfiles;
    qv::QvCoreDataDeviceProtocol *_delegate = nullptr;
};

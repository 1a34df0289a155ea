#pragma once
// A profile and macro facade answering from values the test sets, and
// writing down the layers it is asked to delete. Thread-safe.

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
        return 0;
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

    // Stored profiles, layers and synchronised calibration, as the store
    // callbacks read them.
    QVariant getProfileWithId(const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        for (const QVariant &profile : _productInfo.value(QStringLiteral("Profiles")).toList()) {
            if (profile.toMap().value(QStringLiteral("ProfileID")).toString() == profileID)
                return profile;
        }
        return {};
    }
    QVariant getRGBLayerWithId(const QString &layerID, const QString &profileID) override
    {
        std::lock_guard guard(_lock);
        for (const QVariant &layer : _layers.value(profileID).toList()) {
            if (layer.toMap().value(QStringLiteral("uuid")).toString() == layerID)
                return layer;
        }
        return {};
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
    mutable std::mutex _lock;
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

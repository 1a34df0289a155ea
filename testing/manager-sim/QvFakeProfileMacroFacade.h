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

private:
    mutable std::mutex _lock;
    QVariantMap _productInfo;
    QVariantMap _activeProfile;
    QVariantMap _layers;
    QStringList _deletedLayers;
    qv::QvCoreDataDeviceProtocol *_delegate = nullptr;
};

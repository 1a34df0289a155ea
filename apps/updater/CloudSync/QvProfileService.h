#pragma once
// Forwards profile requests to its delegate; no flow of the updater uses it.
#include <QVariantMap>

namespace qv::updater {

class QvProfileServiceDelegate
{
public:
    virtual ~QvProfileServiceDelegate() = default;
    virtual void creteProfileUsingSDK(const QVariantMap &profile) = 0;
    virtual void getDeviceProfileFromSDK(const QVariantMap &profile) = 0;
    virtual void updateDeviceProfileFromSDK(const QVariantMap &profile) = 0;
    virtual void deleteDeviceProfileFromSDK(const QVariantMap &profile) = 0;
};

class QvProfileService
{
public:
    explicit QvProfileService(QvProfileServiceDelegate *delegate) : _delegate(delegate) {}

    void createNewProfile(const QVariantMap &profile) { forward(profile, &QvProfileServiceDelegate::creteProfileUsingSDK); }
    void getProfile(const QVariantMap &profile) { forward(profile, &QvProfileServiceDelegate::getDeviceProfileFromSDK); }
    void updateProfile(const QVariantMap &profile) { forward(profile, &QvProfileServiceDelegate::updateDeviceProfileFromSDK); }
    void deleteProfile(const QVariantMap &profile) { forward(profile, &QvProfileServiceDelegate::deleteDeviceProfileFromSDK); }

private:
    void forward(const QVariantMap &profile, void (QvProfileServiceDelegate::*call)(const QVariantMap &))
    {
        if (_delegate && !profile.isEmpty())
            (_delegate->*call)(profile);
    }

    QvProfileServiceDelegate *_delegate; // not owned
};

} // namespace qv::updater

#pragma once
// The service object of the offline local user: the devices linked to the
// LocalUser record of its name and their calibration lists. Made and cached
// by the storage object; valid until invalidated, then for good. Writes hold
// the context lock and announce nothing. Any thread may call it; each
// operation works in a context of its own.

#include "plugins/core-storage/Classes/Interface/QvCoreDataLocalUserProtocol.h"

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>

namespace qv {

class QvCoreDataContext;
class QvCoreDataUtility;
class QvPredicate;

class QvCoreDataLocalUser : public QvCoreDataLocalUserProtocol
{
    struct Passkey
    {
    };

public:
    // An object bound to the "Username" of the local user's details, on
    // that engine; none without a name or an engine.
    static std::shared_ptr<QvCoreDataLocalUser> initWithUserInfo(const QVariantMap &userInfo,
                                                                 QvCoreDataUtility *coreDataUtility);
    QvCoreDataLocalUser(Passkey, const QString &username, QvCoreDataUtility *coreDataUtility);

    QString username() const override { return _username; }
    std::optional<QVariantList> devices() override;
    std::optional<QVariantMap> deviceWithName(const QString &deviceName) override;
    [[nodiscard]] int updateDeviceWithName(const QString &deviceName, const QVariant &details) override;
    [[nodiscard]] int addDevice(const QVariant &details) override;
    [[nodiscard]] int removeDeviceWithName(const QString &deviceName) override;
    std::optional<QVariantMap> calibrationListForDevice(const QString &deviceName) override;
    [[nodiscard]] int updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName) override;
    bool isValid() override;

    void invalidate() { _isValid = false; }
    bool isMarkedValid() const { return _isValid; }

private:
    // The bodies of the writes, run under the context lock.
    int updateCoreDeviceWithName(const QString &deviceName, const QVariant &details, QvCoreDataContext &context);
    int addCoreDevice(const QVariant &details, QvCoreDataContext &context);
    int removeCoreDeviceWithName(const QString &deviceName, QvCoreDataContext &context);
    int updateCoreCalibrationListWithDetails(const QVariant &details, const QString &deviceName,
                                             QvCoreDataContext &context);

    QvPredicate allDevices() const;
    QvPredicate device(const QString &deviceName) const;
    QvPredicate calibrationList(const QString &deviceName) const;

    std::atomic<bool> _isValid{true};
    const QString _username;
    QvCoreDataUtility *const _coreDataUtility;
};

} // namespace qv

#include "apps/updater/MainClasses/QvDeviceManager.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceInfoKeys.h"

namespace qv::updater {

namespace Keys = DeviceInfoKeys;

namespace {


QString withoutMakerPrefix(QString name)
{
    return name.remove(Keys::kMakerPrefix);
}

// "primary" when the entry has it, else "name".
QString nameOr(const QVariantMap &entry, QLatin1String primary)
{
    const QVariant value = entry.value(primary);
    return value.isValid() ? value.toString() : entry.value(Keys::kName).toString();
}

} // namespace

QvDeviceManager &QvDeviceManager::sharedDeviceManager()
{
    static QvDeviceManager shared(QvDeviceInfo::sharedDeviceInfo());
    return shared;
}

QvDeviceManager::QvDeviceManager(const QvDeviceInfo &tables) : _tables(&tables) {}

void QvDeviceManager::addDeviceInfo(const QVariantMap &info)
{
    const QVariant pid = info.value(Keys::kPID);
    if (!pid.isValid())
        return;
    _qvDevices.insert(QString::number(pid.toLongLong()), info);
}

void QvDeviceManager::removeDeviceInfoForPID(qint64 pid)
{
    _qvDevices.remove(QString::number(pid));
}

QVariantMap QvDeviceManager::deviceInfoForPID(qint64 pid) const
{
    const auto cached = _qvDevices.constFind(QString::number(pid));
    if (cached != _qvDevices.cend())
        return cached.value().toMap();
    return _tables->infoForPID(pid);
}

QVariantMap QvDeviceManager::deviceInfoForDeviceName(const QString &name) const
{
    if (name.isNull())
        return {};
    const QString wanted = withoutMakerPrefix(name);
    for (const QVariant &value : _qvDevices) {
        const QVariantMap entry = value.toMap();
        const QVariant intname = entry.value(Keys::kInternalName);
        const QVariant cdname = entry.value(Keys::kCoreDataName);
        if (withoutMakerPrefix(entry.value(Keys::kName).toString()) == wanted
            || (intname.isValid() && intname.toString() == wanted)
            || (cdname.isValid() && cdname.toString() == wanted))
            return entry;
    }
    return _tables->infoForProductName(wanted);
}

QString QvDeviceManager::displayNameForPID(qint64 pid) const
{
    return deviceInfoForPID(pid).value(Keys::kName).toString();
}

QString QvDeviceManager::coreDataNameForPID(qint64 pid) const
{
    return nameOr(deviceInfoForPID(pid), Keys::kCoreDataName);
}

QString QvDeviceManager::internalNameForPID(qint64 pid) const
{
    return nameOr(deviceInfoForPID(pid), Keys::kInternalName);
}

QString QvDeviceManager::displayNameForDeviceName(const QString &name) const
{
    return deviceInfoForDeviceName(name).value(Keys::kName).toString();
}

qint64 QvDeviceManager::editionIDForPID(qint64 pid) const
{
    return deviceInfoForPID(pid).value(Keys::kEditionID, 0).toLongLong();
}

} // namespace qv::updater

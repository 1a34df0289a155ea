#include "engine/manager/QvCoreDataProfileMacroFacade.h"

#include "engine/storage/QvCoreDataDevice.h"

#include <QVariantList>

namespace {
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kProfiles[] = "Profiles";
constexpr char kMacros[] = "Macros";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kDeviceType[] = "DeviceType";
} // namespace

std::unique_ptr<QvCoreDataProfileMacroFacade>
QvCoreDataProfileMacroFacade::initWithDefaultSettings(const QVariantMap &defaultSettings, const QString &productName,
                                                      quint16 pid, quint16 vid)
{
    const QVariantMap deviceSettings = defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    const QVariantMap defaultProfile = defaultSettings.value(QLatin1String(kProfiles)).toList().value(0).toMap();
    auto device = qv::QvCoreDataDevice::initWithDevice(productName, pid, vid,
                                                       deviceSettings.value(QLatin1String(kDeviceType)).toString(),
                                                       defaultProfile);
    if (!device)
        return nullptr;
    auto macros = qv::QvCoreDataDevice::initWithDevice(QString(), pid, vid, QString(), QVariantMap());
    return std::unique_ptr<QvCoreDataProfileMacroFacade>(
        new QvCoreDataProfileMacroFacade(std::move(device), std::move(macros)));
}

QvCoreDataProfileMacroFacade::QvCoreDataProfileMacroFacade(std::unique_ptr<qv::QvCoreDataDevice> device,
                                                           std::unique_ptr<qv::QvCoreDataDevice> macros)
    : _device(std::move(device))
    , _macros(std::move(macros))
{
}

QvCoreDataProfileMacroFacade::~QvCoreDataProfileMacroFacade() = default;

void QvCoreDataProfileMacroFacade::setDelegate(qv::QvCoreDataDeviceProtocol *delegate)
{
    _device->setDelegate(delegate);
    if (_macros)
        _macros->setDelegate(delegate);
}

QVariantMap QvCoreDataProfileMacroFacade::getProductInfoSettings()
{
    const std::optional<QVariantMap> settings = _device->getDeviceSettings();
    if (!settings || settings->isEmpty())
        return {};
    QVariantMap info {{QLatin1String(kDeviceSettings), *settings}};
    if (const std::optional<QVariantList> profiles = _device->getProfiles(); profiles && !profiles->isEmpty())
        info.insert(QLatin1String(kProfiles), *profiles);
    if (_macros) {
        if (const std::optional<QVariantList> macros = _macros->getMacros(); macros && !macros->isEmpty())
            info.insert(QLatin1String(kMacros), *macros);
    }
    return info;
}

QVariant QvCoreDataProfileMacroFacade::getActiveProfileUUID()
{
    const std::optional<QVariantMap> settings = _device->getDeviceSettings();
    if (!settings || !settings->contains(QLatin1String(kActiveProfile)))
        return {};
    return settings->value(QLatin1String(kActiveProfile));
}

QVariant QvCoreDataProfileMacroFacade::getActiveProfileSettings()
{
    const QVariant active = getActiveProfileUUID();
    if (!active.isValid())
        return {};
    const std::optional<QVariantMap> profile = _device->getProfileWithUUID(active.toString());
    return profile ? QVariant(*profile) : QVariant();
}

QVariant QvCoreDataProfileMacroFacade::rgbLayersFromProfile(const QString &profileID)
{
    const std::optional<QVariantList> layers = _device->rgbLayersFromProfile(profileID);
    return layers ? QVariant(*layers) : QVariant();
}

int QvCoreDataProfileMacroFacade::deleteRGBLayerWithId(const QString &layerID, const QString &profileID)
{
    return _device->deleteRGBLayerWithUUID(layerID, profileID);
}

QVariant QvCoreDataProfileMacroFacade::getDefaultProfileSettings()
{
    const QVariantMap &profile = _device->getDefaultProfile();
    return profile.isEmpty() ? QVariant() : QVariant(profile);
}

int QvCoreDataProfileMacroFacade::updateSettingsWithData(const QVariantList &data)
{
    const QString uuid = data.value(0).toString();
    const QVariantMap details = data.value(1).toMap();
    if (uuid.isEmpty() || details.isEmpty())
        return -1;
    return _device->updateProfileWithUUID(uuid, details);
}

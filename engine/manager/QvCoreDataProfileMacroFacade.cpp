#include "engine/manager/QvCoreDataProfileMacroFacade.h"

#include "engine/macros/QvProfileMacroController.h"
#include "engine/manager/QvCoreDataDelegateRelay.h"
#include "engine/storage/QvCoreDataCache.h"

#include <QVariantList>

#include <optional>

namespace {
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kProductString[] = "ProductString";
constexpr char kPID[] = "PID";
constexpr char kVID[] = "VID";

template <typename T>
QVariant orNothing(const std::optional<T> &value)
{
    return value ? QVariant(*value) : QVariant();
}
} // namespace

std::unique_ptr<QvCoreDataProfileMacroFacade>
QvCoreDataProfileMacroFacade::initWithDefaultSettings(const QVariantMap &defaultSettings, const QString &productName,
                                                      quint16 pid, quint16 vid)
{
    return initWithDefaultSettings(qv::QvCoreDataCache::sharedInstance(), defaultSettings, productName, pid, vid);
}

std::unique_ptr<QvCoreDataProfileMacroFacade>
QvCoreDataProfileMacroFacade::initWithDefaultSettings(qv::QvCoreDataCache *cache, const QVariantMap &defaultSettings,
                                                      const QString &productName, quint16 pid, quint16 vid)
{
    // The controller finds the product's stored device by the name and ids
    // of the default device settings.
    QVariantMap defaults = defaultSettings;
    QVariantMap deviceSettings = defaults.value(QLatin1String(kDeviceSettings)).toMap();
    deviceSettings.insert(QLatin1String(kProductString), productName);
    deviceSettings.insert(QLatin1String(kPID), pid);
    deviceSettings.insert(QLatin1String(kVID), vid);
    defaults.insert(QLatin1String(kDeviceSettings), deviceSettings);
    auto controller = QvProfileMacroController::initWithDefaultSettings(cache, defaults);
    if (!controller)
        return nullptr;
    return std::unique_ptr<QvCoreDataProfileMacroFacade>(new QvCoreDataProfileMacroFacade(std::move(controller)));
}

QvCoreDataProfileMacroFacade::QvCoreDataProfileMacroFacade(std::unique_ptr<QvProfileMacroController> controller)
    : _relay(std::make_shared<QvCoreDataDelegateRelay>())
    , _controller(std::move(controller))
{
    _controller->setDelegate(_relay);
}

QvCoreDataProfileMacroFacade::~QvCoreDataProfileMacroFacade() = default;

void QvCoreDataProfileMacroFacade::setDelegate(qv::QvCoreDataDeviceProtocol *delegate)
{
    // The store keeps calling the relay; a manager that leaves is no longer
    // called once this returns.
    _relay->setTarget(delegate);
}

QVariantMap QvCoreDataProfileMacroFacade::getProductInfoSettings()
{
    QVariantMap info = _controller->getProductInfoSettings();
    if (info.value(QLatin1String(kDeviceSettings)).toMap().isEmpty())
        return {};
    return info;
}

QVariant QvCoreDataProfileMacroFacade::getActiveProfileUUID()
{
    return orNothing(_controller->getActiveProfileUUID());
}

QVariant QvCoreDataProfileMacroFacade::getActiveProfileSettings()
{
    return orNothing(_controller->getActiveProfileSettings());
}

QVariant QvCoreDataProfileMacroFacade::rgbLayersFromProfile(const QString &profileID)
{
    return orNothing(_controller->rgbLayersFromProfile(profileID));
}

int QvCoreDataProfileMacroFacade::deleteRGBLayerWithId(const QString &layerID, const QString &profileID)
{
    return _controller->deleteRGBLayerWithId(layerID, profileID);
}

QVariant QvCoreDataProfileMacroFacade::getDefaultProfileSettings()
{
    return orNothing(_controller->getDefaultProfileSettings());
}

int QvCoreDataProfileMacroFacade::updateSettingsWithData(const QVariantList &data)
{
    return _controller->updateSettingsWithData(data);
}

int QvCoreDataProfileMacroFacade::addNewProfileWithData(const QVariantList &data)
{
    return _controller->addNewProfileWithData(data);
}

int QvCoreDataProfileMacroFacade::removeProfileWithData(const QVariantList &data)
{
    return _controller->removeProfileWithData(data);
}

int QvCoreDataProfileMacroFacade::setAsActiveProfileWithData(const QVariantList &data)
{
    return _controller->setAsActiveProfileWithData(data);
}

int QvCoreDataProfileMacroFacade::updateAllProfilesWithData(const QVariantList &data)
{
    return _controller->updateAllProfilesWithData(data);
}

int QvCoreDataProfileMacroFacade::updateCommonSettingsWithData(const QVariantList &data)
{
    return _controller->updateCommonSettingsWithData(data);
}

QVariantList QvCoreDataProfileMacroFacade::getAllProfilesWithSettings()
{
    return _controller->getAllProfilesWithSettings().value_or(QVariantList());
}

QVariant QvCoreDataProfileMacroFacade::getLEDEffectsOfProfileWith(const QVariant &profileID)
{
    return orNothing(_controller->getLEDEffectsOfProfileWith(profileID.toString()));
}

QVariant QvCoreDataProfileMacroFacade::getLEDEffectsOfDefaultProfile()
{
    return orNothing(_controller->getLEDEffectsOfDefaultProfile());
}

QVariant QvCoreDataProfileMacroFacade::getLightingOfProfileWith(const QVariant &profileID)
{
    return orNothing(_controller->getLightingOfProfileWith(profileID.toString()));
}

int QvCoreDataProfileMacroFacade::appendMacroWithData(const QVariantList &items, const QVariant &macroId)
{
    return _controller->appendMacroWithData(items, macroId.toString());
}

int QvCoreDataProfileMacroFacade::injectSequenceData(const QVariantList &items, const QVariant &macroId)
{
    return _controller->injectSequenceData(items, macroId.toString());
}

QVariant QvCoreDataProfileMacroFacade::getMacroWithId(const QVariant &macroId)
{
    return orNothing(_controller->getMacroWithId(macroId.toString()));
}

QVariant QvCoreDataProfileMacroFacade::getProfileWithId(const QString &profileID)
{
    return orNothing(_controller->getProfileWithId(profileID));
}

QVariant QvCoreDataProfileMacroFacade::getProductDescriptionInfo()
{
    return orNothing(_controller->getProductDescriptionInfo());
}

int QvCoreDataProfileMacroFacade::updateAllProfilesWithNewProfiles(const QVariantList &profiles)
{
    return _controller->updateAllProfilesWithNewProfiles(profiles);
}

int QvCoreDataProfileMacroFacade::updateButtonsWithData(const QVariantList &data)
{
    return _controller->updateButtonsWithData(data);
}

int QvCoreDataProfileMacroFacade::setAsActiveProfileWithID(qint64 index)
{
    return _controller->setAsActiveProfileWithID(index);
}

QVariant QvCoreDataProfileMacroFacade::getAllMacros()
{
    return orNothing(_controller->getAllMacros());
}

QVariant QvCoreDataProfileMacroFacade::getMacro(qint64 index)
{
    return orNothing(_controller->getMacro(index));
}

QVariant QvCoreDataProfileMacroFacade::getSequenceInfoWithMacroId(const QString &macroId, qint64 index)
{
    return orNothing(_controller->getSequenceInfoWithMacroId(macroId, index));
}

int QvCoreDataProfileMacroFacade::addNewMacroWithData(const QVariantMap &macro)
{
    return _controller->addNewMacroWithData(macro);
}

int QvCoreDataProfileMacroFacade::modifyMacroDetails(const QVariantMap &details)
{
    return _controller->modifyMacroDetails(details);
}

int QvCoreDataProfileMacroFacade::deleteMacroWithId(const QString &macroId)
{
    return _controller->deleteMacroWithId(macroId);
}

int QvCoreDataProfileMacroFacade::resetMacros()
{
    return _controller->resetMacros();
}

int QvCoreDataProfileMacroFacade::updateSequenceInfoWithMacroId(const QString &macroId, qint64 index,
                                                                const QVariantMap &item)
{
    return _controller->updateSequenceInfoWithMacroId(macroId, index, item);
}

int QvCoreDataProfileMacroFacade::updateDelayWithMacroId(const QString &macroId, qint64 index, qint64 milliseconds)
{
    return _controller->updateDelayWithMacroId(macroId, index, milliseconds);
}

int QvCoreDataProfileMacroFacade::deleteMacroEvent(const QString &macroId, qint64 row)
{
    return _controller->deleteMacroEvent(macroId, row);
}

int QvCoreDataProfileMacroFacade::deleteAllEventsMacro(qint64 index)
{
    return _controller->deleteAllEventsMacro(index);
}

int QvCoreDataProfileMacroFacade::copyDelayToEvents(qint64 milliseconds, qint64 index)
{
    return _controller->copyDelayToEvents(milliseconds, index);
}

int QvCoreDataProfileMacroFacade::deleteMacro(qint64 index)
{
    return _controller->deleteMacro(index);
}

int QvCoreDataProfileMacroFacade::injectSequenceDataFromDevice(const QVariantList &items, qint64 index)
{
    return _controller->injectSequenceDataFromDevice(items, index);
}

QVariant QvCoreDataProfileMacroFacade::getInterdeviceFunctions()
{
    return orNothing(_controller->getInterdeviceFunctions());
}

int QvCoreDataProfileMacroFacade::addInterdeviceWithData(const QVariantMap &function)
{
    return _controller->addInterdeviceWithData(function);
}

int QvCoreDataProfileMacroFacade::deleteInterdeviceWithId(const QString &functionId)
{
    return _controller->deleteInterdeviceWithId(functionId);
}

int QvCoreDataProfileMacroFacade::updateInterdeviceWithData(const QVariantMap &function)
{
    return _controller->updateInterdeviceWithData(function);
}

QVariant QvCoreDataProfileMacroFacade::getRGBLayersFromProfile(const QString &profileID)
{
    return orNothing(_controller->getRGBLayersFromProfile(profileID));
}

QVariant QvCoreDataProfileMacroFacade::getRGBLayerWithId(const QString &layerID, const QString &profileID)
{
    return orNothing(_controller->getRGBLayerWithId(layerID, profileID));
}

int QvCoreDataProfileMacroFacade::updateRGBLayerList(const QVariantList &layers, const QString &profileID)
{
    return _controller->updateRGBLayerList(layers, profileID);
}

QVariant QvCoreDataProfileMacroFacade::getLocalCalibrationSettings()
{
    return orNothing(_controller->getLocalCalibrationSettings());
}

QVariant QvCoreDataProfileMacroFacade::getCalibrationSettings()
{
    return orNothing(_controller->getCalibrationSettings());
}

int QvCoreDataProfileMacroFacade::updateLocalCalibrationSettingsWithData(const QVariantMap &data)
{
    return _controller->updateLocalCalibrationSettingsWithData(data);
}

int QvCoreDataProfileMacroFacade::updateCalibrationSettingsWithData(const QVariantMap &data)
{
    return _controller->updateCalibrationSettingsWithData(data);
}

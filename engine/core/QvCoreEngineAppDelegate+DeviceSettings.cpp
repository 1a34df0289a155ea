// Settings requests: read all settings, update a profile's settings with the
// key-map and side-panel pages merged in, a temporary sensitivity, the
// on-the-fly key assignment and the keyboard colour sync. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/EngineMessageIds.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvReplyEnvelope.h"
#include "platform/foundation/Clock.h"

#include <QLoggingCategory>

#include <array>

Q_LOGGING_CATEGORY(lcSettingsHandlers, "qv.engine.settings")

using namespace EngineRequestKeys;
using namespace EngineManagerCodes;
using namespace EngineHandlerSupport;

namespace {

constexpr char kAllDevSettings[] = "AllDevSettings";
constexpr char kNeedToUpdateDevice[] = "NeedToUpdateDevice";
constexpr char kKeymapID[] = "KeymapID";
constexpr char kKeymap[] = "Keymap";
constexpr char kSidePanelId[] = "SidePanelId";
constexpr char kSidePanel[] = "SidePanel";
constexpr char kHidCode[] = "HidCode";
constexpr char kPageId[] = "PageId";
constexpr char kSyncColor[] = "SyncColor";
constexpr char kLEDKBEffects[] = "LEDKBEffects";
constexpr char kKeyboard[] = "Keyboard";

constexpr int kProductInformationQuery = 8;
constexpr int kUpdateOperation = 4;
constexpr int kTemporaryOperation = 17;
constexpr int kGameLogoUpdateOperation = 21;

constexpr qint32 kGetAllDeviceSettingsAnswer = 4;
constexpr qint32 kUpdateDPITemporarilyAnswer = 54;

constexpr int kMakerKeysPage = 0xFF01;
constexpr int kAssignMacroCommand = 10;
constexpr std::chrono::microseconds kOTFKeyPause {500000};

// A change of any of these is announced to the configurator.
constexpr std::array kAnnouncedKeys {"GameMode", "BrightnessNormal", "Keys", "QvKeys", "KeymapID",
                                     "DPIX",     "DPIY",             "Lighting", "SidePanelId"};
constexpr std::array kKeymapAssignments {"Buttons", "Keys", "QvKeys", "Dpad"};
constexpr std::array kSidePanelAssignments {"Keys"};

std::optional<qsizetype> indexFromValue(const QVariant &value)
{
    bool ok = false;
    const qlonglong index = value.toLongLong(&ok);
    if (!ok || index < 0)
        return std::nullopt;
    return qsizetype(index);
}

// Puts the settings' assignments into the selected page of the key-map (or
// side-panel) pages and stores the pages in the settings; with no
// assignment given, the page's own entries come up to the top level. The
// pages are the settings' own, else the active profile's.
template<std::size_t N>
void mergePage(QVariantMap &settings, const QVariantMap &activeProfile, const char *pageIdKey, const char *pagesKey,
               const std::array<const char *, N> &assignments)
{
    if (!settings.contains(QLatin1String(pageIdKey)) || !activeProfile.contains(QLatin1String(pagesKey)))
        return;
    QVariantList pages =
        (settings.contains(QLatin1String(pagesKey)) ? valueOf(settings, pagesKey) : valueOf(activeProfile, pagesKey)).toList();
    const std::optional<qsizetype> index = indexFromValue(valueOf(settings, pageIdKey));
    if (!index || *index >= pages.size()) {
        qCWarning(lcSettingsHandlers) << pageIdKey << valueOf(settings, pageIdKey) << "names no page of" << pages.size();
        return;
    }
    QVariantMap page = pages.at(*index).toMap();
    bool assigned = false;
    for (const char *name : assignments) {
        if (settings.contains(QLatin1String(name))) {
            page.insert(QLatin1String(name), valueOf(settings, name));
            assigned = true;
        }
    }
    if (assigned) {
        pages[*index] = page;
        settings.insert(QLatin1String(pagesKey), pages);
        return;
    }
    for (auto entry = page.cbegin(); entry != page.cend(); ++entry)
        settings.insert(entry.key(), entry.value());
}

bool isAnnounced(const QVariantMap &settings)
{
    for (const char *name : kAnnouncedKeys) {
        if (settings.contains(QLatin1String(name)))
            return true;
    }
    return false;
}

} // namespace

void QvCoreEngineAppDelegate::GetAllDeviceSettings(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceInterface *device = manager->device();
    manager->setUserlogsout(false);
    if (device && device->isBLEDevice())
        setDeviceMode(3, manager->isDeviceWired() ? 0 : kDockDeviceModeParameter, device);
    else
        manager->getDeviceMode();
    answerRequest(request, kGetAllDeviceSettingsAnswer,
                  devicePayload(device, kAllDevSettings, manager->manageProfiles(kProductInformationQuery)));
}

void QvCoreEngineAppDelegate::UpdateDeviceSettings(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceInterface *device = manager->device();
    const QVariantMap requested = valueOf(request, kDeviceSettingsDictionary).toMap();
    QVariantMap settings = withWiredFlag(*this, requested, request);
    const bool velmora = valueOf(request, kHasVelmoraSupport).toBool();
    if (velmora) {
        // The request names the profile by its place in the profile list.
        const QVariantList profiles = manager->manageProfiles(kAllProfilesQuery).toList();
        const std::optional<qsizetype> index = indexFromValue(valueOf(request, kProfileID));
        if (!index || *index >= profiles.size()) {
            qCWarning(lcSettingsHandlers) << "settings update for an unknown profile" << valueOf(request, kProfileID);
            return;
        }
        settings.insert(QLatin1String(kProfileID), valueOf(profiles.at(*index).toMap(), kProfileID).toInt());
        const QVariant update = valueOf(request, kNeedToUpdateDevice);
        settings.insert(QLatin1String(kNeedToUpdateDevice), update.isValid() ? update.toBool() : true);
    }
    if (settings.contains(QLatin1String(kKeymapID)) || settings.contains(QLatin1String(kSidePanelId))) {
        const QVariantMap activeProfile = manager->manageProfiles(kActiveProfileQuery).toMap();
        mergePage(settings, activeProfile, kKeymapID, kKeymap, kKeymapAssignments);
        mergePage(settings, activeProfile, kSidePanelId, kSidePanel, kSidePanelAssignments);
    }

    const QVariant deviceOnly = valueOf(request, kDeviceOnly);
    const QVariantList arguments =
        argumentList({valueOf(request, kProfileID), settings, deviceItem(device), velmora,
                      deviceOnly.isValid() ? QVariant(deviceOnly.toBool()) : QVariant()});
    int operation = kUpdateOperation;
    if (device && device->deviceType() == QLatin1String(kKeyboard) && device->hasGameLogoChanged(request))
        operation = kGameLogoUpdateOperation;
    else if (device && device->hasBrightnessUpdates(request))
        operation = kBrightnessUpdateOperation;
    if (!manager->manageDeviceProfilesAndSettingsWithData(arguments, operation).isValid())
        return; // nothing changed, nothing to announce

    if (!isAnnounced(requested))
        return;
    QVariantMap changed = requested;
    const QVariant profileId = valueOf(request, kProfileID);
    if (profileId.isValid())
        changed.insert(QLatin1String(kProfileID), profileId);
    QVariantMap payload {{QLatin1String(kReturnDictionary), changed}};
    const QVariant productId = valueOf(request, kProductID);
    if (productId.isValid())
        payload.insert(QLatin1String(kProductID), productId);
    QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kConfiguratorReply),
                                  QvCoreUtility::convertDictionaryToData(payload),
                                  EngineMessageIds::kPushChangedProfile);
}

void QvCoreEngineAppDelegate::UpdateDPITemporarily(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariantMap settings = withWiredFlag(*this, valueOf(request, kDeviceSettingsDictionary).toMap(), request);
    const QVariant result = manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({valueOf(request, kProfileID), settings, deviceItem(manager->device())}), kTemporaryOperation);
    if (result.typeId() == QMetaType::QVariantMap)
        answerRequest(request, kUpdateDPITemporarilyAnswer,
                      devicePayload(manager->device(), kReturnDictionary, result));
}

void QvCoreEngineAppDelegate::UpdateKeysForOTF(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceInterface *device = manager->device();
    manager->setMacroLED(device, false);
    manager->setLEDEffectStatic(device);
    qv::Clock::current().sleepFor(kOTFKeyPause);

    if (device)
        device->switchToDefaultSetting(false);
    manager->switchToGameMode(false);
    if (device) {
        (void)device->setBlockReport(false);
        (void)device->setAcceptRawKey(false);
    }

    const QVariantMap active = manager->getActiveProfileSettings().toMap();
    const char *tableName = valueOf(request, kPageId).toInt() == kMakerKeysPage ? kQvKeys : kKeys;
    QVariantMap table = valueOf(active, tableName).toMap();
    QVariantMap assignment {{QStringLiteral("command"), kAssignMacroCommand}};
    if (!otfMacroId.isNull()) {
        assignment.insert(QStringLiteral("param1"), otfMacroId);
        assignment.insert(QStringLiteral("param2"), 1);
    }
    table.insert(QString::asprintf("%02d", valueOf(request, kHidCode).toInt()), assignment);
    if (active.contains(QLatin1String(kProfileID)))
        otfProfileId = valueOf(active, kProfileID).toString();

    QVariantMap update {
        {QLatin1String(QvReplyEnvelope::kPortNameKey), QStringLiteral("")},
        {QLatin1String(kDeviceSettingsDictionary), QVariantMap {{QLatin1String(tableName), table}}},
    };
    const QVariant productId = valueOf(request, kProductID);
    if (productId.isValid())
        update.insert(QLatin1String(kProductID), productId);
    if (!otfProfileId.isNull())
        update.insert(QLatin1String(kProfileID), otfProfileId);
    UpdateDeviceSettings(update);
    manager->clearOTFSpecialEffect();
}

void QvCoreEngineAppDelegate::SetTransitionTimeSettings(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceInterface *device = manager->device();
    const auto effect = quint8(valueOf(request, kLEDKBEffects).toInt() & 0xFF);
    if (valueOf(request, kSyncColor).toBool()) {
        if (!_syncColorActive) {
            manager->setKBLEDStaticEffectUsingDevice(device, effect, 0);
            manager->setLEDTransitionTime(true, device);
            _syncColorActive = true;
        }
        manager->setTempKBRGBColorUsingDevice(device, request, 0);
        return;
    }
    _syncColorActive = false;
    manager->setTempKBRGBColorUsingDevice(device, request, 1);
    manager->setLEDTransitionTime(false, device);
    manager->setKBLEDStaticEffectUsingDevice(device, effect, 1);
}

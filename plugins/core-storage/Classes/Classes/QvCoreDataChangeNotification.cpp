#include "plugins/core-storage/Classes/Classes/QvCoreDataChangeNotification.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>

namespace qv {
namespace {

using Keys = std::array<std::string_view, 5>;

constexpr std::string_view U = kCoreDataUsernameKey;
constexpr std::string_view D = kCoreDataDeviceNameKey;
constexpr std::string_view I = kCoreDataUUIDKey;
constexpr std::string_view L = kCoreDataItemUuidKey;

constexpr QvCoreDataChangeNotification::CodeInfo kCodes[] = {
    {CoreDataChangeDeviceAdded, "device added", Keys{U, D}},
    {CoreDataChangeDeviceRemoved, "device removed", Keys{U, D}},
    {CoreDataChangeDeviceUpdated, "device updated", Keys{U, D}},
    {CoreDataChangeMacroAdded, "macro added", Keys{U, I}},
    {CoreDataChangeMacroRemoved, "macro removed", Keys{U, I}},
    {CoreDataChangeMacroUpdated, "macro updated", Keys{U, I}},
    {CoreDataChangeUserCreated, "user created", Keys{U}},
    {CoreDataChangeUserRemoved, "user removed", Keys{U}},
    {CoreDataChangeActiveUserSwitched, "active user switched", Keys{U}},
    {CoreDataChangeProfileAdded, "profile added", Keys{U, I, D}},
    {CoreDataChangeProfileRemoved, "profile removed", Keys{U, I, D}},
    {CoreDataChangeProfileUpdated, "profile updated", Keys{U, I, D}},
    {CoreDataChangeBatchUpdateBegins, "batch of downloads begins", Keys{D}},
    {CoreDataChangeBatchUpdateEnds, "batch of downloads ends", Keys{D}},
    {CoreDataChangeInterDeviceFunctionAdded, "inter-device function added", Keys{U, I}},
    {CoreDataChangeInterDeviceFunctionRemoved, "inter-device function removed", Keys{U, I}},
    {CoreDataChangeInterDeviceFunctionUpdated, "inter-device function updated", Keys{U, I}},
    {CoreDataChangeCalibrationListSaved, "calibration list saved", Keys{U, D}},
    {CoreDataChangeDataStatsSaved, "usage statistics saved",
     Keys{U, D, kCoreDataEditionKey, kCoreDataLayoutKey, kCoreDataApplicationNameKey}},
    {CoreDataChangeDataStatsRemoved, "usage statistics removed",
     Keys{U, D, kCoreDataEditionKey, kCoreDataLayoutKey, kCoreDataApplicationNameKey}},
    {CoreDataChangeAnalyticsSettingsSaved, "analytics settings saved", Keys{U}},
    {CoreDataChangeDeviceSettingsSaved, "device settings saved", Keys{U, D}},
    {CoreDataChangeTierListSaved, "tier list saved", Keys{U, I, D, L}},
    {CoreDataChangeLayerSettingsSaved, "lighting layer saved", Keys{U, I, D, L}},
    {CoreDataChangeLayerSettingsRemoved, "lighting layer removed", Keys{U, I, D, L}},
    {CoreDataChangeTierListRemoved, "tier list removed", Keys{U, I, D, L}},
    {CoreDataChangeLayerSettingListSaved, "list of lighting layers saved", Keys{U, I, D, kCoreDataLayerFilesKey}},
};
static_assert(std::size(kCodes) == kCoreDataChangeCodeCount);

constexpr bool inCodeOrder()
{
    for (int i = 0; i < kCoreDataChangeCodeCount; ++i) {
        if (kCodes[i].code != i)
            return false;
    }
    return true;
}
static_assert(inCodeOrder());

bool isAbsent(const QVariant &value)
{
    return !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull());
}

} // namespace

std::span<const QvCoreDataChangeNotification::CodeInfo> QvCoreDataChangeNotification::codes()
{
    return kCodes;
}

const QvCoreDataChangeNotification::CodeInfo *QvCoreDataChangeNotification::info(int code)
{
    return code >= 0 && code < kCoreDataChangeCodeCount ? &kCodes[code] : nullptr;
}

QVariantMap QvCoreDataChangeNotification::changes(CoreDataChangeCode code, const QVariantMap &items)
{
    QVariantMap out;
    const CodeInfo *row = info(code);
    if (!row)
        return out;
    out.insert(QLatin1String(kCoreDataChangeKey), int(code));
    for (std::string_view key : row->itemKeys) {
        if (key.empty())
            continue;
        const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
        const QVariant value = items.value(name);
        if (!isAbsent(value))
            out.insert(name, value);
    }
    return out;
}

bool QvCoreDataChangeNotification::post(const QVariantMap &changes)
{
    if (changes.isEmpty())
        return false;
    QVariantMap userInfo = changes;
    // Kept for peers that read it; our own posts are recognised by sender.
    userInfo.insert(QLatin1String(kCoreDataProcessIdKey), qint64(QCoreApplication::applicationPid()));
    return DistributedNotificationCenter::defaultCenter().post(QLatin1String(kCoreDataChangeNotification), {},
                                                                userInfo);
}

bool QvCoreDataChangeNotification::isOwnPost(const Notification &notification)
{
    const QString own = DistributedNotificationCenter::defaultCenter().uniqueName();
    return !own.isEmpty() && notification.sender == own;
}

} // namespace qv

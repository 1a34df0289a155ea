// The on-board profile count and id steps of a profile fetch. The stored
// profiles are replaced only once the device's profile ids have been read:
// the count alone keeps them (a count of 0 included), and an id list with
// no usable id keeps them too. Product queue worker.
#include "engine/manager/QvProductDeviceManager.h"

#include <QVariantList>

namespace {

constexpr char kProfiles[] = "Profiles";
constexpr char kProfileID[] = "ProfileID";
constexpr char kAppInfo[] = "AppInfo";
constexpr char kIDLists[] = "IDLists";
constexpr char kAutoSwitchOn[] = "AutoSwitchOn";
constexpr char kAcceleration[] = "Acceleration";
constexpr char kAccelerationOn[] = "AccelerationOn";
constexpr const char *kAppLinkKeys[] = {"executable", "application", "identifier", "signature"};
// On-board profile ids are 1 to 7; an eighth entry of the id list is not a profile.
constexpr qint64 kLowestOnBoardID = 1;
constexpr qint64 kHighestOnBoardID = 7;
constexpr qsizetype kMaxListedProfiles = 7;

// What a profile's application link is kept as while its name is read back.
QVariantMap savedAppLink(const QVariantMap &profile)
{
    const QVariantMap app = profile.value(QLatin1String(kAppInfo)).toMap();
    QVariantMap link;
    for (const char *key : kAppLinkKeys)
        link.insert(QLatin1String(key), app.value(QLatin1String(key)));
    link.insert(QLatin1String(kAutoSwitchOn), profile.value(QLatin1String(kAutoSwitchOn)).toInt());
    link.insert(QLatin1String(kAcceleration), profile.value(QLatin1String(kAcceleration)).toInt());
    link.insert(QLatin1String(kAccelerationOn), profile.value(QLatin1String(kAccelerationOn)).toBool());
    return {{QLatin1String(kAppInfo), link}};
}

} // namespace

QVariantList QvProductDeviceManager::profilesForOnBoardIDs(const QVariantList &stored, QVariantList ids)
{
    if (stored.isEmpty())
        return {};
    if (ids.size() > kMaxListedProfiles)
        ids.removeLast();
    QVariantMap model = stored.first().toMap();
    model.remove(QLatin1String(kProfiles));
    QVariantList profiles;
    for (const QVariant &id : ids) {
        bool ok = false;
        const qint64 number = id.toLongLong(&ok);
        if (!ok || number < kLowestOnBoardID || number > kHighestOnBoardID)
            continue;
        QVariantMap profile = model;
        profile.insert(QLatin1String(kProfileID), number);
        profiles.append(profile);
    }
    return profiles;
}

void QvProductDeviceManager::onBoardProfileCountStep()
{
    if (!mProfileMacroController)
        return;
    const QVariantList stored =
        mProfileMacroController->getProductInfoSettings().value(QLatin1String(kProfiles)).toList();
    QVariantMap saved;
    for (const QVariant &entry : stored) {
        const QVariantMap profile = entry.toMap();
        saved.insert(QString::number(profile.value(QLatin1String(kProfileID)).toLongLong()), savedAppLink(profile));
    }
    mSavedProfiles = saved;
}

int QvProductDeviceManager::onBoardProfileIdStep(const QVariantMap &userInfo)
{
    if (!mProfileMacroController)
        return 0;
    const QVariantList stored =
        mProfileMacroController->getProductInfoSettings().value(QLatin1String(kProfiles)).toList();
    const QVariantList profiles = profilesForOnBoardIDs(stored, userInfo.value(QLatin1String(kIDLists)).toList());
    if (profiles.isEmpty())
        return 0;
    return mProfileMacroController->updateAllProfilesWithNewProfiles(profiles);
}

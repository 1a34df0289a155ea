// The on-board profile fetch: the device's profile count, id list, active
// profile, names and button assignments, as the controllers decode them,
// stored into the product's profiles by their "ProfileID" and confirmed to
// the configurator step by step. A step is confirmed only when what it
// stores was stored. Runs on the product queue's worker, one answer at a
// time, in the order the configurator asks for the steps.
#include "engine/manager/QvProductDeviceManager.h"

#include <QVariantList>

namespace {

constexpr char kProfiles[] = "Profiles";
constexpr char kProfileID[] = "ProfileID";
constexpr char kAppInfo[] = "AppInfo";
constexpr char kButtons[] = "Buttons";
constexpr char kCommandReplyFormat[] = "commandReplyNotification%1";

// Answers of the controllers and the steps they confirm.
constexpr quint16 kButtonRead = 0x0280;
constexpr quint16 kProfileCount = 0x0580;
constexpr quint16 kProfileIDList = 0x0581;
constexpr quint16 kActiveProfile = 0x0584;
constexpr quint16 kProfileName = 0x0585;
constexpr qint32 kCountedStep = 47;
constexpr qint32 kIDsStep = 48;
constexpr qint32 kActiveStep = 49;
constexpr qint32 kNamesStep = 50;
constexpr qint32 kFetchComplete = 51;

// On-board profile ids are 1 to 7; an eighth entry of the id list is not a
// profile.
constexpr qint64 kLowestOnBoardID = 1;
constexpr qint64 kHighestOnBoardID = 7;
constexpr qsizetype kIDListLimit = 8;

constexpr const char *kAppLinkKeys[] = {"executable", "application", "identifier", "signature"};

QString key(const char *name)
{
    return QLatin1String(name);
}

QVariant idOf(const QVariant &profile)
{
    return profile.toMap().value(key(kProfileID));
}

// Profile ids compare by their text: the store keeps them as uuid strings,
// the device's answers carry on-board numbers.
bool sameID(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && !a.toString().isEmpty() && a.toString() == b.toString();
}

// What the count step keeps of a profile for the name step: its
// application link, automatic switching and acceleration.
QVariantMap savedAppLink(const QVariantMap &profile)
{
    const QVariantMap appInfo = profile.value(key(kAppInfo)).toMap();
    QVariantMap link;
    for (const char *name : kAppLinkKeys) {
        if (appInfo.contains(key(name)))
            link.insert(key(name), appInfo.value(key(name)));
    }
    link.insert(QStringLiteral("AutoSwitchOn"), profile.value(QStringLiteral("AutoSwitchOn")).toLongLong());
    // Acceleration keeps its precision: it is a fraction on some products.
    const QVariant acceleration = profile.value(QStringLiteral("Acceleration"));
    link.insert(QStringLiteral("Acceleration"), acceleration.isValid() ? acceleration : QVariant(0));
    link.insert(QStringLiteral("AccelerationOn"), profile.value(QStringLiteral("AccelerationOn")).toBool());
    return {{key(kAppInfo), link}};
}

} // namespace

void QvProductDeviceManager::postFetchStep(quint16 pid, qint32 step) const
{
    postReplyNotification(kCommandReplyFormat, pid,
                          {{QStringLiteral("TheReplyForProfiles"), true}, {QStringLiteral("MessageID"), step}});
}

bool QvProductDeviceManager::fetchStep(quint16 pid, quint16 messageID, const QVariantMap &userInfo)
{
    if (!mProfileMacroController)
        return false;
    switch (messageID) {
    case kButtonRead:
        buttonsRead(pid, userInfo);
        return true;
    case kProfileCount:
        profilesCounted(pid, userInfo);
        return true;
    case kProfileIDList:
        profileIDsRead(pid, userInfo);
        return true;
    case kActiveProfile:
        activeProfileRead(pid, userInfo);
        return true;
    case kProfileName:
        profileNameRead(pid, userInfo);
        return true;
    default:
        return false;
    }
}

// The count alone changes no stored profile: it keeps each profile's
// application link for the name step. The stored profiles are replaced only
// once the device's ids are read.
void QvProductDeviceManager::profilesCounted(quint16 pid, const QVariantMap &userInfo)
{
    Q_UNUSED(userInfo);
    const QVariantMap info = mProfileMacroController->getProductInfoSettings();
    if (info.isEmpty())
        return;
    mSavedProfiles.clear();
    for (const QVariant &entry : info.value(key(kProfiles)).toList())
        mSavedProfiles.insert(idOf(entry).toString(), savedAppLink(entry.toMap()));
    postFetchStep(pid, kCountedStep);
}

// The stored profiles become one copy of the first for each of the device's
// ids; without a usable id they are kept.
void QvProductDeviceManager::profileIDsRead(quint16 pid, const QVariantMap &userInfo)
{
    const QVariantMap info = mProfileMacroController->getProductInfoSettings();
    if (info.isEmpty())
        return;
    const QVariantList profiles =
        profilesForOnBoardIDs(info.value(key(kProfiles)).toList(), userInfo.value(QStringLiteral("IDLists")).toList());
    if (profiles.isEmpty() || mProfileMacroController->updateAllProfilesWithNewProfiles(profiles) == 0)
        postFetchStep(pid, kIDsStep);
}

QVariantList QvProductDeviceManager::profilesForOnBoardIDs(const QVariantList &stored, QVariantList ids)
{
    if (stored.isEmpty())
        return {};
    if (ids.size() >= kIDListLimit)
        ids.removeLast();
    QVariantMap model = stored.first().toMap();
    model.remove(key(kProfiles));
    QVariantList profiles;
    for (const QVariant &id : ids) {
        bool ok = false;
        const qint64 number = id.toLongLong(&ok);
        if (!ok || number < kLowestOnBoardID || number > kHighestOnBoardID)
            continue;
        QVariantMap profile = model;
        profile.insert(key(kProfileID), int(number));
        profiles.append(profile);
    }
    return profiles;
}

void QvProductDeviceManager::activeProfileRead(quint16 pid, const QVariantMap &userInfo)
{
    if (mProfileMacroController->getProductInfoSettings().isEmpty())
        return;
    const QVariant active = userInfo.value(QStringLiteral("TheActiveProfileID"));
    for (const QVariant &entry : mProfileMacroController->getAllProfilesWithSettings()) {
        if (!sameID(idOf(entry), active))
            continue;
        if (mProfileMacroController->setAsActiveProfileWithData({idOf(entry)}) == 0)
            postFetchStep(pid, kActiveStep);
        return;
    }
}

// The device's name, and the application link the count step kept for
// that id; the last stored profile's name completes the step.
void QvProductDeviceManager::profileNameRead(quint16 pid, const QVariantMap &userInfo)
{
    const QVariant id = userInfo.value(QStringLiteral("TheProfileID"));
    const QVariant name = userInfo.value(QStringLiteral("DeviceProfileName"));
    const QVariantList stored = mProfileMacroController->getAllProfilesWithSettings();
    if (stored.isEmpty() || !name.isValid())
        return;
    QVariantMap change {{QStringLiteral("ProfileName"), name}};
    const QVariantMap saved = mSavedProfiles.value(id.toString()).toMap().value(key(kAppInfo)).toMap();
    if (!saved.isEmpty()) {
        QVariantMap appInfo;
        for (const char *linkKey : kAppLinkKeys) {
            if (saved.contains(key(linkKey)))
                appInfo.insert(key(linkKey), saved.value(key(linkKey)));
        }
        change.insert(key(kAppInfo), appInfo);
        for (const char *setting : {"AutoSwitchOn", "Acceleration", "AccelerationOn"})
            change.insert(key(setting), saved.value(key(setting)));
    }
    bool named = false;
    for (const QVariant &entry : stored) {
        if (!sameID(idOf(entry), id))
            continue;
        if (mProfileMacroController->updateSettingsWithData({idOf(entry), change}) != 0)
            return;
        named = true;
    }
    if (named && sameID(idOf(stored.constLast()), id))
        postFetchStep(pid, kNamesStep);
}

// One button's assignment merged into the profile's buttons; the first
// answer for the last stored profile marks the fetch done (in the first
// profile) and completes it.
void QvProductDeviceManager::buttonsRead(quint16 pid, const QVariantMap &userInfo)
{
    const QVariant id = userInfo.value(key(kProfileID));
    const QVariantMap read = userInfo.value(QStringLiteral("ReturnDictionary")).toMap();
    const QVariantList stored = mProfileMacroController->getAllProfilesWithSettings();
    if (stored.isEmpty() || read.isEmpty())
        return;
    bool written = false;
    for (const QVariant &entry : stored) {
        if (!sameID(idOf(entry), id))
            continue;
        QVariantMap buttons = entry.toMap().value(key(kButtons)).toMap();
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            buttons.insert(it.key(), it.value());
        if (mProfileMacroController->updateSettingsWithData({idOf(entry), QVariantMap {{key(kButtons), buttons}}}) != 0)
            return;
        written = true;
    }
    if (!written || !sameID(idOf(stored.constLast()), id) || _isFetchingDone)
        return;
    if (mProfileMacroController->updateSettingsWithData(
            {idOf(stored.constFirst()), QVariantMap {{QStringLiteral("FetchingInProgress"), false}}})
        != 0)
        return;
    _isFetchingDone = true;
    postFetchStep(pid, kFetchComplete);
}

#include "engine/storage/QvProfileFromStoreConverter.h"

#include "engine/storage/QvAssignmentConverter.h"
#include "engine/storage/QvAudioConverter.h"
#include "engine/storage/QvButtonLayoutConverter.h"
#include "engine/storage/QvProfileFieldTable.h"
#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"

#include <algorithm>
#include <optional>

namespace qv {

namespace sk = storagekey;
using Fields = QvProfileFieldTable;
using Assignments = QvAssignmentConverter;

namespace {

constexpr qint32 kMirroredOrientation = 2;

const QString kActiveProfile = QStringLiteral("ActiveProfile");
const QString kExecutable = QStringLiteral("executable");
const QString kAppName = QStringLiteral("AppName");

QVariantMap engineAssignments(const QVariant &records, quint8 type)
{
    QVariantMap assignments;
    for (const QVariant &record : records.toList())
        Assignments::populateButtonKeyList(assignments, record.toMap(), type);
    return assignments;
}

// Adds the engine assignments of the stored list `storedKey`, when present.
void addAssignments(QVariantMap &to, const QString &engineKey, const QVariantMap &record, const QString &storedKey,
                    quint8 type)
{
    const auto it = record.constFind(storedKey);
    if (it != record.constEnd())
        to.insert(engineKey, engineAssignments(it.value(), type));
}

// Counters and device settings that reading a profile leaves behind.
void noteReading(const QVariantMap &details, quint64 &profileSequence, QVariantMap &deviceSettings)
{
    const auto sequence = details.constFind(sk::sequence);
    if (sequence != details.constEnd()) {
        const qint64 value = QvStorageValue::integerValue(sequence.value());
        if (value > 0 && quint64(value) > profileSequence)
            profileSequence = quint64(value);
    }
    const auto active = details.constFind(sk::active);
    const auto uuid = details.constFind(sk::uuid);
    if (active != details.constEnd() && QvStorageValue::boolValue(active.value()) && uuid != details.constEnd())
        deviceSettings.insert(kActiveProfile, uuid.value());
    const auto osd = details.constFind(sk::osd);
    if (osd != details.constEnd())
        deviceSettings.insert(sk::profileOSDOn, osd.value());
    const auto pollingRate = details.constFind(sk::pollingRate);
    if (pollingRate != details.constEnd())
        deviceSettings.insert(sk::pollingRate, pollingRate.value());
}

void readRecords(QVariantMap &profile, const QVariantMap &details)
{
    const auto sensitivity = details.constFind(sk::profileDPI);
    if (sensitivity != details.constEnd())
        Fields::fromStore(profile, sensitivity.value().toMap(), Fields::sensitivityKeys());

    const auto stages = details.constFind(sk::stageDPI);
    if (stages != details.constEnd()) {
        QVariantList entries;
        for (const QVariant &stage : stages.value().toList()) {
            QVariantMap entry;
            Fields::fromStore(entry, stage.toMap(), Fields::stageKeys());
            entries.append(entry);
        }
        profile.insert(sk::stages, entries);
    }

    const auto application = details.constFind(sk::application);
    if (application != details.constEnd()) {
        const QVariantMap record = application.value().toMap();
        QVariantMap appInfo;
        Fields::fromStore(appInfo, record, Fields::applicationKeys());
        const auto name = record.constFind(kAppName);
        if (name != record.constEnd())
            appInfo.insert(kExecutable, name.value());
        profile.insert(sk::appInfo, appInfo);
    }

    const auto gameMode = details.constFind(sk::storedGameMode);
    if (gameMode != details.constEnd())
        Fields::fromStore(profile, gameMode.value().toMap(), Fields::gameModeKeys());

    const auto power = details.constFind(sk::power);
    if (power != details.constEnd()) {
        const QVariantMap record = power.value().toMap();
        Fields::fromStore(profile, record, Fields::powerKeys());
        const auto docked = record.constFind(sk::storedDockedChargingEffect);
        if (docked != record.constEnd()) {
            profile.insert(sk::dockedChargingEffect,
                           QvProfileLightingConverter::convertDockedChargingEffect(
                               docked.value().toMap(), sk::color, sk::colors, [](const QVariant &stored) {
                                   return QVariant(QvProfileLightingConverter::engineColorComponent(stored));
                               }));
        }
    }
}

void readPagedKeys(QVariantMap &profile, const QVariantMap &details)
{
    const QVariantList pages = details.value(sk::page).toList();
    const auto active = details.constFind(sk::pageActive);
    if (pages.isEmpty() || active == details.constEnd())
        return;
    const qint64 activeIndex = QvStorageValue::integerValue(active.value());
    QVariantMap qvKeys;
    for (const QVariant &value : pages) {
        const QVariantMap page = value.toMap();
        if (QvStorageValue::integerValue(page.value(sk::pageIndex)) == activeIndex) {
            qvKeys = engineAssignments(page.value(sk::dkmList), Assignments::PagedKey);
            break;
        }
    }
    profile.insert(sk::qvKeys, qvKeys);
}

QVariantList sortedBy(QVariantList items, const QString &indexKey)
{
    std::stable_sort(items.begin(), items.end(), [&](const QVariant &a, const QVariant &b) {
        return QvStorageValue::integerValue(a.toMap().value(indexKey))
            < QvStorageValue::integerValue(b.toMap().value(indexKey));
    });
    return items;
}

// The active item's number ("ActiveKeymap", "ActiveSidePanel"); none when
// the record names none.
std::optional<qint64> activeIndex(const QVariantMap &record, const QString &key)
{
    const auto it = record.constFind(key);
    if (it == record.constEnd())
        return std::nullopt;
    return QvStorageValue::integerValue(it.value());
}

qint64 enginePosition(qint64 stored)
{
    return stored == 0 ? 0 : stored - 1;
}

void readKeymaps(QVariantMap &profile, const QVariantMap &details)
{
    const auto keymapValue = details.constFind(sk::keymap);
    if (keymapValue == details.constEnd())
        return;
    const QVariantMap keymap = keymapValue.value().toMap();
    const std::optional<qint64> active = activeIndex(keymap, sk::activeKeymap);
    QVariantList keymaps;
    for (const QVariant &value : sortedBy(keymap.value(sk::keymapItem).toList(), sk::keymapIndex)) {
        const QVariantMap item = value.toMap();
        QVariantMap entry;
        addAssignments(entry, sk::keys, item, sk::keyList, Assignments::Key);
        addAssignments(entry, sk::buttons, item, sk::buttonList, Assignments::Button);
        if (item.contains(sk::dpadButtonsList) || item.contains(sk::dpadDirectionalList)
            || item.contains(sk::dPadType)) {
            QVariantMap dpad;
            addAssignments(dpad, sk::dpadButtons, item, sk::dpadButtonsList, Assignments::Dpad);
            addAssignments(dpad, sk::dpadDirectional, item, sk::dpadDirectionalList, Assignments::Dpad);
            const auto mode = item.constFind(sk::dPadType);
            if (mode != item.constEnd())
                dpad.insert(sk::dpadMode, mode.value());
            entry.insert(sk::dpad, dpad);
        }
        if (active && QvStorageValue::integerValue(item.value(sk::keymapIndex)) == *active) {
            for (const QString *key : {&sk::keys, &sk::buttons, &sk::dpad}) {
                const auto it = entry.constFind(*key);
                if (it != entry.constEnd())
                    profile.insert(*key, it.value());
            }
        }
        keymaps.append(entry);
    }
    profile.insert(sk::keymap, keymaps);
    if (active)
        profile.insert(sk::keymapID, enginePosition(*active));
}

void readSidePanels(QVariantMap &profile, const QVariantMap &details)
{
    const auto panelValue = details.constFind(sk::sidePanel);
    if (panelValue == details.constEnd())
        return;
    const QVariantMap sidePanel = panelValue.value().toMap();
    const std::optional<qint64> active = activeIndex(sidePanel, sk::activeSidePanel);
    QVariantList panels;
    for (const QVariant &value : sortedBy(sidePanel.value(sk::sidePanelItem).toList(), sk::sidePanelIndex)) {
        const QVariantMap item = value.toMap();
        QVariantMap entry;
        addAssignments(entry, sk::keys, item, sk::keyList, Assignments::Key);
        if (active && QvStorageValue::integerValue(item.value(sk::sidePanelIndex)) == *active
            && entry.contains(sk::keys))
            profile.insert(sk::keys, entry.value(sk::keys));
        panels.append(entry);
    }
    profile.insert(sk::sidePanel, panels);
    if (active)
        profile.insert(sk::sidePanelId, enginePosition(*active));
}

// The mirrored layout turned back, with the same exchange that stored it;
// entries the exchange does not name stay where they are.
void readMirroredLayout(QVariantMap &profile, const QString &deviceName)
{
    if (!QvButtonLayoutConverter::isMirrored(profile, deviceName))
        return;
    const bool simple = QvButtonLayoutConverter::isSimpleMirroredModel(deviceName);
    const QVariantMap buttons = profile.value(sk::buttons).toMap();
    const QVariantMap qvKeys = profile.value(sk::qvKeys).toMap();
    QVariantMap engineButtons;
    QvButtonLayoutConverter::updateButtonMappings(engineButtons, buttons, qvKeys, kMirroredOrientation, simple);
    profile.insert(sk::buttons, engineButtons);
    if (simple)
        return;
    QVariantMap engineQvKeys;
    QvButtonLayoutConverter::updateQvKeyMappings(engineQvKeys, buttons, qvKeys, kMirroredOrientation);
    profile.insert(sk::qvKeys, engineQvKeys);
}

} // namespace

QVariantMap QvProfileFromStoreConverter::parsedProfileFromCoreData(const QVariantMap &details,
                                                                   const QString &deviceName,
                                                                   const QvTierListLookup &tierLists,
                                                                   quint64 &profileSequence,
                                                                   QVariantMap &deviceSettings)
{
    QVariantMap profile;
    QvAudioConverter::parseCoreDataToAudio(profile, details);
    QvAudioConverter::parseCoreDataToMic(profile, details);

    Fields::fromStore(profile, details, Fields::profileKeys());
    noteReading(details, profileSequence, deviceSettings);
    readRecords(profile, details);

    QvProfileLightingConverter::ledListFromCoreData(profile, details);

    addAssignments(profile, sk::buttons, details, sk::buttonList, Assignments::Button);
    addAssignments(profile, sk::keys, details, sk::keyList, Assignments::Key);
    readPagedKeys(profile, details);
    readKeymaps(profile, details);
    readSidePanels(profile, details);

    QvProfileLightingConverter::ledEffectListFromCoreData(profile, details, deviceName, tierLists);

    const auto follow = details.constFind(sk::storedLEDPrismelFollow);
    if (follow != details.constEnd()) {
        QVariantMap entry;
        Fields::fromStore(entry, follow.value().toMap(), Fields::lightingFollowKeys());
        profile.insert(sk::ledPrismelFollow, entry);
    }

    readMirroredLayout(profile, deviceName);
    return profile;
}

} // namespace qv

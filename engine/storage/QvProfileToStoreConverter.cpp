#include "engine/storage/QvProfileToStoreConverter.h"

#include "engine/storage/QvAssignmentConverter.h"
#include "engine/storage/QvAudioConverter.h"
#include "engine/storage/QvButtonLayoutConverter.h"
#include "engine/storage/QvProfileFieldTable.h"
#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/QvStorageValue.h"

namespace qv {

namespace sk = storagekey;
using Fields = QvProfileFieldTable;
using Assignments = QvAssignmentConverter;

namespace {

constexpr qint32 kMirroredOrientation = 2;

QVariantList assignmentRecords(const QVariantMap &assignments, quint8 type)
{
    QVariantList records;
    for (auto it = assignments.constBegin(); it != assignments.constEnd(); ++it)
        Assignments::populateCoreButtonKeyList(records, it.value().toMap(), it.key(), type);
    return records;
}

// Adds the list of the engine assignments under `engineKey` of `source`,
// when present, as `storedKey`.
void addAssignments(QVariantMap &record, const QString &storedKey, const QVariantMap &source,
                    const QString &engineKey, quint8 type)
{
    const auto it = source.constFind(engineKey);
    if (it != source.constEnd())
        record.insert(storedKey, assignmentRecords(it.value().toMap(), type));
}

void addStages(QVariantMap &details, const QVariantMap &profile)
{
    const auto stages = profile.constFind(sk::stages);
    if (stages == profile.constEnd())
        return;
    const QVariantList entries = stages.value().toList();
    QVariantList records;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QVariantMap record;
        Fields::toStore(record, entries.at(i).toMap(), Fields::stageKeys());
        record.insert(sk::stageIndex, qint64(i + 1));
        records.append(record);
    }
    details.insert(sk::stageCount, qint64(entries.size()));
    details.insert(sk::stageDPI, records);
}

// The power record; none when the profile sets none of its fields.
std::optional<QVariantMap> powerRecord(const QVariantMap &profile)
{
    QVariantMap power;
    bool wrote = Fields::toStore(power, profile, Fields::powerKeys());
    const auto docked = profile.constFind(sk::dockedChargingEffect);
    if (docked != profile.constEnd()) {
        power.insert(sk::storedDockedChargingEffect,
                     QvProfileLightingConverter::convertDockedChargingEffect(
                         docked.value().toMap(), sk::colors, sk::color, [](const QVariant &fraction) {
                             return QVariant(QvProfileLightingConverter::storedColorComponent(fraction));
                         }));
        wrote = true;
    }
    if (!wrote)
        return std::nullopt;
    return power;
}

// Buttons and paged keys. An ambidextrous mouse in its mirrored orientation
// is stored in the mirrored layout; its side buttons and paged keys trade
// places there, so either list alone can fill the other one.
void addButtonsAndPagedKeys(QVariantMap &details, const QVariantMap &profile, const QString &deviceName)
{
    const bool hasButtons = profile.contains(sk::buttons);
    const bool hasQvKeys = profile.contains(sk::qvKeys);
    const QVariantMap buttons = profile.value(sk::buttons).toMap();
    const QVariantMap qvKeys = profile.value(sk::qvKeys).toMap();
    const bool mirrored = QvButtonLayoutConverter::isMirrored(profile, deviceName);
    const bool simple = QvButtonLayoutConverter::isSimpleMirroredModel(deviceName);
    const bool exchangesSides = mirrored && !simple;

    QVariantMap storedButtons = buttons;
    QVariantMap storedQvKeys = qvKeys;
    if (mirrored) {
        storedButtons.clear();
        QvButtonLayoutConverter::updateButtonMappings(storedButtons, buttons, qvKeys, kMirroredOrientation, simple);
    }
    if (exchangesSides) {
        storedQvKeys.clear();
        QvButtonLayoutConverter::updateQvKeyMappings(storedQvKeys, buttons, qvKeys, kMirroredOrientation);
    }

    if (hasButtons || (exchangesSides && !storedButtons.isEmpty()))
        details.insert(sk::buttonList, assignmentRecords(storedButtons, Assignments::Button));
    if (hasQvKeys || (exchangesSides && !storedQvKeys.isEmpty())) {
        const QVariantMap page{{sk::pageIndex, qint64(0)},
                               {sk::dkmList, assignmentRecords(storedQvKeys, Assignments::PagedKey)}};
        details.insert(sk::page, QVariantList{page});
    }
}

void addKeymaps(QVariantMap &details, const QVariantMap &profile)
{
    const auto keymaps = profile.constFind(sk::keymap);
    if (keymaps == profile.constEnd())
        return;
    const QVariantList entries = keymaps.value().toList();
    QVariantList items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap entry = entries.at(i).toMap();
        QVariantMap item{{sk::keymapIndex, qint64(i + 1)}};
        addAssignments(item, sk::keyList, entry, sk::keys, Assignments::Key);
        addAssignments(item, sk::buttonList, entry, sk::buttons, Assignments::Button);
        const auto dpad = entry.constFind(sk::dpad);
        if (dpad != entry.constEnd()) {
            const QVariantMap directions = dpad.value().toMap();
            addAssignments(item, sk::dpadButtonsList, directions, sk::dpadButtons, Assignments::Dpad);
            addAssignments(item, sk::dpadDirectionalList, directions, sk::dpadDirectional, Assignments::Dpad);
            const auto mode = directions.constFind(sk::dpadMode);
            if (mode != directions.constEnd())
                item.insert(sk::dPadType, mode.value());
        }
        items.append(item);
    }
    QVariantMap keymap{{sk::keymapItem, items}};
    const auto active = profile.constFind(sk::keymapID);
    if (active != profile.constEnd())
        keymap.insert(sk::activeKeymap, QvStorageValue::integerValue(active.value()) + 1);
    details.insert(sk::keymap, keymap);
}

void addSidePanels(QVariantMap &details, const QVariantMap &profile)
{
    const auto panels = profile.constFind(sk::sidePanel);
    if (panels == profile.constEnd())
        return;
    const QVariantList entries = panels.value().toList();
    QVariantList items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QVariantMap item{{sk::sidePanelIndex, qint64(i + 1)}};
        addAssignments(item, sk::keyList, entries.at(i).toMap(), sk::keys, Assignments::Key);
        items.append(item);
    }
    QVariantMap sidePanel{{sk::sidePanelItem, items}};
    const auto active = profile.constFind(sk::sidePanelId);
    if (active != profile.constEnd())
        sidePanel.insert(sk::activeSidePanel, QvStorageValue::integerValue(active.value()) + 1);
    details.insert(sk::sidePanel, sidePanel);
}

} // namespace

QVariantMap QvProfileToStoreConverter::parsedProfileToCoreData(const QVariantMap &profile, const QString &deviceName,
                                                               quint64 sequence, const QvTierListLookup &tierLists,
                                                               std::optional<QVariantMap> &tierListFileUUIDs)
{
    QVariantMap details{{sk::sequence, qint64(sequence)}, {sk::pageCount, qint64(1)}, {sk::pageActive, qint64(0)}};
    QvAudioConverter::parseAudioToCoreData(details, profile);
    QvAudioConverter::parseMicToCoreData(details, profile);

    details.insert(sk::active, false);
    details.insert(sk::osd, true);
    Fields::toStore(details, profile, Fields::profileKeys());
    addStages(details, profile);

    QVariantMap application;
    Fields::toStore(application, profile.value(sk::appInfo).toMap(), Fields::applicationKeys());
    QVariantMap gameMode;
    Fields::toStore(gameMode, profile, Fields::gameModeKeys());
    const std::optional<QVariantMap> power = powerRecord(profile);
    QVariantMap sensitivity;
    Fields::toStore(sensitivity, profile, Fields::sensitivityKeys());

    const QVariantList ledList = QvProfileLightingConverter::ledListToCoreData(profile);

    addButtonsAndPagedKeys(details, profile, deviceName);
    addAssignments(details, sk::keyList, profile, sk::keys, Assignments::Key);
    addKeymaps(details, profile);
    addSidePanels(details, profile);

    QVariantMap tierListUUIDs;
    if (const auto groups =
            QvProfileLightingConverter::ledEffectListToCoreData(profile, deviceName, tierLists, tierListUUIDs))
        details.insert(sk::ledEffectList, *groups);
    const auto profileID = profile.constFind(sk::profileID);
    if (!tierListUUIDs.isEmpty() && profileID != profile.constEnd())
        tierListFileUUIDs = QVariantMap{{profileID.value().toString(), tierListUUIDs}};

    QVariantMap follow;
    Fields::toStore(follow, profile.value(sk::ledPrismelFollow).toMap(), Fields::lightingFollowKeys());

    details.insert(sk::ledList, ledList);
    details.insert(sk::application, application);
    details.insert(sk::profileDPI, sensitivity);
    details.insert(sk::storedGameMode, gameMode);
    details.insert(sk::storedLEDPrismelFollow, follow);
    if (power)
        details.insert(sk::power, *power);
    return details;
}

} // namespace qv

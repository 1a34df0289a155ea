// Single-entry reads and edits of the legacy product file's lists. The
// engine itself does not use them; they keep the file's interface whole.
#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvProfileMacroController.h"
#include "engine/macros/QvProfileMacroKeys.h"
#include "engine/macros/QvProfileMacroStorage.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

using namespace QvProfileMacroKeys;

namespace {

constexpr auto kDefaultSettingsKey = "Default Settings";

QString key(const char *name)
{
    return QLatin1String(name);
}

QVariantList sequenceOf(const QVariantMap &macro)
{
    return macro.value(key(MacroDetails::kSequence)).toList();
}

} // namespace

qint64 QvProfileMacroStorage::getActiveProfileIndex(const QString &name)
{
    return getProductDescription(name).value_or(QVariantMap()).value(key(kActiveProfile)).toLongLong();
}

qint64 QvProfileMacroStorage::getActiveMacroIndex(const QString &name)
{
    return getProductDescription(name).value_or(QVariantMap()).value(key(kActiveMacro)).toLongLong();
}

std::optional<QVariantMap> QvProfileMacroStorage::getActiveProfile(const QString &name)
{
    const qint64 index = getActiveProfileIndex(name);
    const QVariantList profiles = getAllProfiles(name).value_or(QVariantList());
    if (index < 0 || index >= profiles.size())
        return std::nullopt;
    return profiles.at(index).toMap();
}

bool QvProfileMacroStorage::updateOTFindex(const QString &name)
{
    QVariantMap settings = getProductDescription(name).value_or(QVariantMap());
    settings.insert(key(kOTFNameCtr), getOTFindex(name) + 1);
    return writeProductDictionary(name, {{key(kDeviceSettings), settings}});
}

bool QvProfileMacroStorage::setDefaultPlist(const QVariantMap &plist, const QString &name)
{
    const QVariantMap defaults = plist.value(key(kDefaultSettingsKey)).toMap();
    const QString path = getFullProductInfoPath(name);
    if (defaults.isEmpty() || path.isEmpty() || !qv::Paths::ensureFolder(QFileInfo(path).path()))
        return false;
    return qv::PropertyList::writeFile(path, defaults, qv::PlistFormat::Xml);
}

bool QvProfileMacroStorage::addNewProfileWithSettings(const QVariantMap &profile, const QString &name)
{
    if (profile.isEmpty())
        return false;
    QVariantList profiles = getAllProfiles(name).value_or(QVariantList());
    profiles.append(profile);
    return writeProductDictionary(name, {{key(kProfiles), profiles}});
}

bool QvProfileMacroStorage::removeProfileWithProfileID(qint64 index, const QString &name)
{
    QVariantList profiles = getAllProfiles(name).value_or(QVariantList());
    if (index < 0 || index >= profiles.size())
        return false;
    profiles.removeAt(index);
    return writeProductDictionary(name, {{key(kProfiles), profiles}});
}

bool QvProfileMacroStorage::updateAllProfiles(const QVariantList &profiles, const QString &name)
{
    return writeProductDictionary(name, {{key(kProfiles), profiles}});
}

bool QvProfileMacroStorage::saveAllSettingsToPlist(const QVariantMap &settings, const QString &name)
{
    if (settings.isEmpty())
        return false;
    return writeProductDictionary(name, {{key(kDeviceSettings), settings}});
}

bool QvProfileMacroStorage::addNewMacroWithDictionary(const QVariantMap &macro, const QString &name)
{
    if (macro.isEmpty())
        return false;
    QVariantList macros = getAllMacros(name).value_or(QVariantList());
    macros.append(macro);
    return writeProductDictionary(name, {{key(kMacros), macros}});
}

bool QvProfileMacroStorage::modifyMacroDetails(const QVariantMap &details, const QString &name)
{
    const auto id = MacroSequenceItem::integer(details, MacroDetails::kMacroID);
    if (!id || !details.contains(key(MacroDetails::kMacroName)))
        return false;
    const QVariantList macros = getAllMacros(name).value_or(QVariantList());
    for (qsizetype i = 0; i < macros.size(); ++i) {
        QVariantMap macro = macros.at(i).toMap();
        if (MacroSequenceItem::integer(macro, MacroDetails::kMacroID) != id)
            continue;
        macro.insert(key(MacroDetails::kMacroName), details.value(key(MacroDetails::kMacroName)));
        return writeMacroAt(i, macro, name) != 0;
    }
    return false;
}

bool QvProfileMacroStorage::editSequence(qint64 macroIndex, const QString &name,
                                         const std::function<bool(QVariantList &)> &edit)
{
    auto found = macroAt(macroIndex, name);
    if (!found)
        return false;
    QVariantList sequence = sequenceOf(found->second);
    if (!edit(sequence))
        return false;
    found->second.insert(key(MacroDetails::kSequence), sequence);
    return writeMacroAt(found->first, found->second, name) != 0;
}

bool QvProfileMacroStorage::updateSequenceInfo(qint64 macroIndex, qint64 sequenceIndex, const QVariantMap &item,
                                               const QString &name)
{
    return editSequence(macroIndex, name, [&](QVariantList &sequence) {
        if (item.isEmpty() || sequenceIndex < 0 || sequenceIndex >= sequence.size())
            return false;
        sequence[sequenceIndex] = item;
        return true;
    });
}

bool QvProfileMacroStorage::updateDelay(qint64 macroIndex, qint64 sequenceIndex, qint64 milliseconds,
                                        const QString &name)
{
    return editSequence(macroIndex, name, [&](QVariantList &sequence) {
        if (sequenceIndex < 0 || sequenceIndex >= sequence.size())
            return false;
        QVariantMap wait = sequence.at(sequenceIndex).toMap();
        if (MacroSequenceItem::integer(wait, MacroSequenceItem::kPage) != MacroSequenceItem::kWaitPage)
            return false;
        wait.insert(key(MacroSequenceItem::kArgument), milliseconds);
        sequence[sequenceIndex] = wait;
        return true;
    });
}

bool QvProfileMacroStorage::appendMacroWithData(const QVariantList &items, qint64 macroIndex, const QString &name)
{
    return editSequence(macroIndex, name, [&](QVariantList &sequence) {
        sequence.append(items);
        return !items.isEmpty();
    });
}

bool QvProfileMacroStorage::injectSequenceData(const QVariantList &items, qint64 macroIndex, const QString &name)
{
    return editSequence(macroIndex, name, [&](QVariantList &sequence) {
        sequence = items;
        return !items.isEmpty();
    });
}

bool QvProfileMacroStorage::removeMacroEventAtIndex(qint64 macroIndex, qint64 row, const QString &name)
{
    return editSequence(macroIndex, name, [&](QVariantList &sequence) {
        const qsizetype event = QvProfileMacroController::itemIndexForDisplayRow(sequence, row);
        if (event < 0)
            return false;
        qsizetype partner = QvProfileMacroController::getPairOfSequence(event, sequence);
        sequence.removeAt(event);
        if (partner > event)
            --partner;
        if (partner >= 0)
            sequence.removeAt(partner);
        return true;
    });
}

bool QvProfileMacroStorage::deleteAllMacros(const QString &name)
{
    return writeProductDictionary(name, {{key(kMacros), QVariantList()}});
}

std::optional<QVariantMap> QvProfileMacroStorage::getMacroAtIndex(qint64 index, const QString &name)
{
    const auto found = macroAt(index, name);
    return found ? std::optional<QVariantMap>(found->second) : std::nullopt;
}

// The user's macros: reads, writes, and the event edits that keep a press
// and its release together.
#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvProfileMacroController.h"
#include "engine/macros/QvProfileMacroStorage.h"
#include "engine/storage/QvCacheOperation.h"
#include "engine/storage/QvCoreDataDevice.h"

namespace {

QString key(const char *name)
{
    return QLatin1String(name);
}

qint64 command(const QVariantMap &item)
{
    return MacroSequenceItem::integer(item, MacroSequenceItem::kCommand).value_or(MacroSequenceItem::kRelease);
}

// The item with its command flipped: a press becomes a release and back.
QVariantMap flipped(QVariantMap item)
{
    item.insert(key(MacroSequenceItem::kCommand),
                command(item) != 0 ? MacroSequenceItem::kRelease : MacroSequenceItem::kPress);
    return item;
}

// Whether the macro editor shows a line for the item at the index: waits
// (except a zero wait opening the sequence), mouse buttons 1 to 9 and keys,
// each pressed or released. Page and command count by their low byte.
bool shown(const QVariantMap &item, qsizetype index)
{
    const auto lowByte = [&item](const char *name) -> qint64 {
        const auto value = MacroSequenceItem::integer(item, name);
        return value ? (*value & 0xff) : -1;
    };
    const qint64 page = lowByte(MacroSequenceItem::kPage);
    const qint64 cmd = lowByte(MacroSequenceItem::kCommand);
    const quint64 argument = quint64(MacroSequenceItem::integer(item, MacroSequenceItem::kArgument).value_or(0));
    switch (page) {
    case MacroSequenceItem::kWaitPage:
        return index != 0 || argument != 0;
    case MacroSequenceItem::kButtonPage:
        return (cmd == 0 || cmd == 1) && argument >= 1 && argument <= 9;
    case MacroSequenceItem::kKeyboardPage:
        return cmd == 0 || cmd == 1;
    default:
        return false;
    }
}

} // namespace

qsizetype QvProfileMacroController::getPairOfSequence(qsizetype index, const QVariantList &sequence)
{
    if (index < 0 || index >= sequence.size())
        return -1;
    const QVariantMap item = sequence.at(index).toMap();
    const QVariantMap partner = flipped(item);
    if (command(item) != 0) {
        for (qsizetype i = index; i < sequence.size(); ++i) {
            if (sequence.at(i).toMap() == partner)
                return i;
        }
    } else {
        for (qsizetype i = index; i >= 0; --i) {
            if (sequence.at(i).toMap() == partner)
                return i;
        }
    }
    return -1;
}

qsizetype QvProfileMacroController::itemIndexForDisplayRow(const QVariantList &sequence, qint64 row)
{
    if (row < 0)
        return -1;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        if (shown(sequence.at(i).toMap(), i) && row-- == 0)
            return i;
    }
    return -1;
}

// Reads.

std::optional<QVariantList> QvProfileMacroController::getAllMacros() const
{
    return _macroCoreData ? _macroCoreData->getMacros() : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getMacroWithId(const QString &uuid) const
{
    return _macroCoreData ? _macroCoreData->getMacroWithUUID(uuid) : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getMacro(qint64 index) const
{
    const auto macros = getAllMacros();
    if (!macros || index < 0 || index >= macros->size())
        return std::nullopt;
    return macros->at(index).toMap();
}

std::optional<QVariantMap> QvProfileMacroController::getSequenceInfoWithMacroId(const QString &uuid,
                                                                                qint64 index) const
{
    const auto macro = storedMacro(uuid);
    const QVariantList sequence = macro ? macro->value(key(MacroDetails::kSequence)).toList() : QVariantList();
    if (index < 0 || index >= sequence.size())
        return std::nullopt;
    return sequence.at(index).toMap();
}

std::optional<QVariantMap> QvProfileMacroController::storedMacro(const QString &uuid) const
{
    if (uuid.isEmpty())
        return std::nullopt;
    return getMacroWithId(uuid);
}

qsizetype QvProfileMacroController::macroCount() const
{
    return getAllMacros().value_or(QVariantList()).size();
}

int QvProfileMacroController::writeSequence(const QString &uuid, QVariantMap macro, const QVariantList &sequence)
{
    macro.insert(key(MacroDetails::kSequence), sequence);
    return _macroCoreData->updateMacroWithUUID(uuid, macro);
}

// Whole macros.

int QvProfileMacroController::addNewMacroWithData(const QVariantMap &macro)
{
    if (macro.isEmpty())
        return kMissing;
    return _macroCoreData ? _macroCoreData->addMacro(macro) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::modifyMacroDetails(const QVariantMap &details)
{
    const QString uuid = details.value(key(MacroDetails::kMacroID)).toString();
    if (!details.contains(key(MacroDetails::kMacroName)))
        return kMissing;
    auto macro = storedMacro(uuid);
    if (!macro)
        return kMissing;
    macro->insert(key(MacroDetails::kMacroName), details.value(key(MacroDetails::kMacroName)));
    return _macroCoreData->updateMacroWithUUID(uuid, *macro);
}

int QvProfileMacroController::appendMacroWithData(const QVariantList &items, const QString &uuid)
{
    const auto macro = storedMacro(uuid);
    if (items.isEmpty() || !macro)
        return kMissing;
    return writeSequence(uuid, *macro, macro->value(key(MacroDetails::kSequence)).toList() + items);
}

int QvProfileMacroController::injectSequenceData(const QVariantList &items, const QString &uuid)
{
    const auto macro = storedMacro(uuid);
    if (items.isEmpty() || !macro)
        return kMissing;
    return writeSequence(uuid, *macro, items);
}

int QvProfileMacroController::deleteMacroWithId(const QString &uuid)
{
    if (uuid.isEmpty())
        return kMissing;
    return _macroCoreData ? _macroCoreData->deleteMacroWithUUID(uuid) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::resetMacros()
{
    return _macroCoreData ? _macroCoreData->deleteAllMacros() : qv::CacheResultFacadeRefused;
}

// Events of a stored macro.

int QvProfileMacroController::updateSequenceInfoWithMacroId(const QString &uuid, qint64 index,
                                                            const QVariantMap &item)
{
    const auto macro = storedMacro(uuid);
    QVariantList sequence = macro ? macro->value(key(MacroDetails::kSequence)).toList() : QVariantList();
    if (item.isEmpty() || index < 0 || index >= sequence.size())
        return kMissing;
    // The partner as the sequence stands, before the event changes.
    const qsizetype partner = getPairOfSequence(index, sequence);
    sequence[index] = item;
    if (partner >= 0)
        sequence[partner] = flipped(item);
    return writeSequence(uuid, *macro, sequence);
}

int QvProfileMacroController::updateDelayWithMacroId(const QString &uuid, qint64 index, qint64 milliseconds)
{
    const auto macro = storedMacro(uuid);
    QVariantList sequence = macro ? macro->value(key(MacroDetails::kSequence)).toList() : QVariantList();
    if (index < 0 || index >= sequence.size())
        return kMissing;
    QVariantMap wait = sequence.at(index).toMap();
    // Only a wait holds milliseconds in its argument.
    if (MacroSequenceItem::integer(wait, MacroSequenceItem::kPage) != MacroSequenceItem::kWaitPage)
        return kMissing;
    wait.insert(key(MacroSequenceItem::kArgument), milliseconds);
    sequence[index] = wait;
    return writeSequence(uuid, *macro, sequence);
}

int QvProfileMacroController::deleteMacroEvent(const QString &uuid, qint64 row)
{
    const auto macro = storedMacro(uuid);
    QVariantList sequence = macro ? macro->value(key(MacroDetails::kSequence)).toList() : QVariantList();
    // The editor's rows skip what it does not show (a zero wait opening the
    // sequence, unknown items), so the row is looked up, not computed.
    const qsizetype event = itemIndexForDisplayRow(sequence, row);
    if (event < 0)
        return kMissing;
    qsizetype partner = getPairOfSequence(event, sequence);
    sequence.removeAt(event);
    if (partner > event)
        --partner;
    if (partner >= 0 && partner < sequence.size())
        sequence.removeAt(partner);
    return writeSequence(uuid, *macro, sequence);
}

// The legacy product list.

int QvProfileMacroController::getOTFNameCTR() const
{
    return QvProfileMacroStorage::getOTFindex(_productName);
}

int QvProfileMacroController::deleteAllEventsMacro(qint64 index)
{
    if (index < 0 || index >= macroCount())
        return 0;
    return QvProfileMacroStorage::deleteAllEventsMacro(index, _productName);
}

int QvProfileMacroController::copyDelayToEvents(qint64 milliseconds, qint64 index)
{
    if (index < 0 || index >= macroCount())
        return 0;
    return QvProfileMacroStorage::copyDelayToEvents(milliseconds, index, _productName);
}

int QvProfileMacroController::deleteMacro(qint64 index)
{
    const qsizetype count = QvProfileMacroStorage::getAllMacros(_productName).value_or(QVariantList()).size();
    if (index < 0 || index >= count)
        return 0;
    return QvProfileMacroStorage::removeMacroatIndex(index, _productName);
}

int QvProfileMacroController::injectSequenceDataFromDevice(const QVariantList &items, qint64 index)
{
    if (items.isEmpty())
        return 0;
    return QvProfileMacroStorage::injectSequenceFromDevice(items, quint16(index), _productName);
}

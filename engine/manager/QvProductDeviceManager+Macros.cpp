// The product's macros through the store front, the device object's copy
// refreshed where an edit changes what a macro plays, and the on-board macro
// commands handed to the settings controller.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/QvDevice.h"
#include "engine/macros/MacroDetails.h"
#include "engine/macros/eventParser.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"

#include <QVariantList>

#include <array>

namespace {

using MacroDetails::kDelay;
using MacroDetails::kMacroID;
using MacroDetails::kMacroName;
using MacroDetails::kSequence;
using MacroSequenceItem::kArgument;
using MacroSequenceItem::kCommand;
using MacroSequenceItem::kPage;
constexpr int kDelayPage = int(MacroSequenceItem::kWaitPage);
constexpr int kMissing = -1;

// What each on-board macro code reads of [device, macro id, name or events]
// and which settings controller call takes it.
enum class Needs { device, id, name, events };
enum class Call { set, get };
struct OnBoardMacroOperation
{
    int code;
    Needs needs;
    Call call;
};
constexpr std::array kOnBoardMacroOperations {
    OnBoardMacroOperation {0, Needs::id, Call::set},     OnBoardMacroOperation {1, Needs::name, Call::set},
    OnBoardMacroOperation {2, Needs::id, Call::set},     OnBoardMacroOperation {5, Needs::device, Call::get},
    OnBoardMacroOperation {6, Needs::id, Call::get},     OnBoardMacroOperation {7, Needs::id, Call::get},
    OnBoardMacroOperation {8, Needs::events, Call::set}, OnBoardMacroOperation {9, Needs::device, Call::get},
    OnBoardMacroOperation {11, Needs::device, Call::get},
};

bool present(const QVariantList &data, qsizetype index)
{
    return index < data.size() && data.at(index).isValid() && !data.at(index).isNull();
}

} // namespace

QVariant QvProductDeviceManager::getAllMacros()
{
    return mProfileMacroController ? mProfileMacroController->getAllMacros() : QVariant();
}

QVariant QvProductDeviceManager::getMacroWithId(const QVariant &macroId)
{
    return mProfileMacroController ? mProfileMacroController->getMacroWithId(macroId) : QVariant();
}

QVariant QvProductDeviceManager::getMacro(quint32 position)
{
    return mProfileMacroController ? mProfileMacroController->getMacro(position) : QVariant();
}

int QvProductDeviceManager::deleteMacroWithId(const QVariant &macroId)
{
    return mProfileMacroController ? mProfileMacroController->deleteMacroWithId(macroId.toString()) : kMissing;
}

int QvProductDeviceManager::deleteMacro(quint32 position)
{
    return mProfileMacroController ? mProfileMacroController->deleteMacro(position) : kMissing;
}

void QvProductDeviceManager::deleteAllMacro()
{
    if (mProfileMacroController)
        (void)mProfileMacroController->resetMacros();
}

int QvProductDeviceManager::createMacroDetails(const QString &name, int delay, const QVariant &macroId)
{
    _OTFId = macroId.isValid() ? macroId.toString() : QString();
    if (!mProfileMacroController)
        return kMissing;
    QVariantMap macro {{QLatin1String(kMacroName), name}, {QLatin1String(kDelay), delay}};
    if (macroId.isValid())
        macro.insert(QLatin1String(kMacroID), macroId);
    return mProfileMacroController->addNewMacroWithData(macro);
}

int QvProductDeviceManager::createMacroDetails(const QString &name, int delay, quint32 macroIndex)
{
    _OTFindex = macroIndex;
    if (!mProfileMacroController)
        return kMissing;
    return mProfileMacroController->addNewMacroWithData(
        {{QLatin1String(kMacroName), name}, {QLatin1String(kDelay), delay}, {QLatin1String(kMacroID), qint64(macroIndex)}});
}

int QvProductDeviceManager::createMacroDetailsWithSequence(const QString &name, const QVariantList &sequence,
                                                           const QVariant &macroId)
{
    if (!mProfileMacroController)
        return kMissing;
    QVariantMap macro {{QLatin1String(kMacroName), name}, {QLatin1String(kSequence), sequence}};
    if (macroId.isValid())
        macro.insert(QLatin1String(kMacroID), macroId);
    return mProfileMacroController->addNewMacroWithData(macro);
}

int QvProductDeviceManager::changeMacroDetails(const QString &name, const QVariant &macroId)
{
    if (!mProfileMacroController)
        return kMissing;
    return mProfileMacroController->modifyMacroDetails(
        {{QLatin1String(kMacroName), name}, {QLatin1String(kMacroID), macroId}});
}

// The edits below change what a macro plays: the device object gets the
// macros again, whatever the store answered.

int QvProductDeviceManager::deleteMacroEvent(const QVariant &macroId, quint32 tableIndex)
{
    if (!mProfileMacroController)
        return kMissing;
    const int result = mProfileMacroController->deleteMacroEvent(macroId.toString(), tableIndex);
    if (_device)
        _device->newMacros(mProfileMacroController->getAllMacros());
    return result;
}

int QvProductDeviceManager::updateSequenceInfoWithId(const QVariant &macroId, quint32 sequenceIdx,
                                                     const QVariantMap &item)
{
    if (!mProfileMacroController)
        return kMissing;
    const int result = mProfileMacroController->updateSequenceInfoWithMacroId(macroId.toString(), sequenceIdx, item);
    if (_device)
        _device->newMacros(mProfileMacroController->getAllMacros());
    return result;
}

int QvProductDeviceManager::updateDelayinSequenceWithMacroId(const QVariant &macroId, quint32 delayIndex, int delay)
{
    if (!mProfileMacroController)
        return kMissing;
    const int result = mProfileMacroController->updateDelayWithMacroId(macroId.toString(), delayIndex, delay);
    if (_device)
        _device->newMacros(mProfileMacroController->getAllMacros());
    return result;
}

QVariant QvProductDeviceManager::getSequenceDictWithMacroId(const QVariant &macroId, quint32 sequenceIdx)
{
    if (!mProfileMacroController || !mProfileMacroController->getMacroWithId(macroId).isValid())
        return QVariantMap();
    return mProfileMacroController->getSequenceInfoWithMacroId(macroId.toString(), sequenceIdx);
}

QVariant QvProductDeviceManager::getEventMessages(const QVariant &macroId)
{
    const QVariantMap macro = getMacroWithId(macroId).toMap();
    if (!macro.contains(QLatin1String(kSequence)))
        return {};
    return eventParser::getMessagesArray(macro.value(QLatin1String(kSequence)).toList());
}

int QvProductDeviceManager::updateMacroDetail(const QVariantList &texts, const QVariant &macroId)
{
    if (!mProfileMacroController)
        return kMissing;
    QVariantList sequence {QVariantMap {{QLatin1String(kPage), kDelayPage}, {QLatin1String(kCommand), 0},
                                        {QLatin1String(kArgument), 0}}};
    for (const QVariant &text : texts) {
        // A line that stands for no event would be stored as an empty one.
        const QVariantMap item = eventParser::getEventWithMessageString(text.toString());
        if (item.isEmpty())
            return kMissing;
        sequence.append(item);
    }
    const int result = mProfileMacroController->injectSequenceData(sequence, macroId);
    if (_device)
        _device->newMacros(mProfileMacroController->getAllMacros());
    return result;
}

int QvProductDeviceManager::deleteAllEvents(quint32 position, QvDeviceInterface *)
{
    if (!mProfileMacroController)
        return kMissing;
    const int result = mProfileMacroController->deleteAllEventsMacro(position);
    if (_device)
        _device->newSettings(mProfileMacroController->getProductInfoSettings());
    return result;
}

int QvProductDeviceManager::copyDelayToEvents(int row, quint32 position, bool hasNoDelay, QvDeviceInterface *)
{
    if (!mProfileMacroController)
        return kMissing;
    qint64 delay = 0;
    if (!hasNoDelay) {
        // The delay of the event shown on the row: event (row / 2) + 1.
        const QVariantList sequence =
            mProfileMacroController->getMacro(position).toMap().value(QLatin1String(kSequence)).toList();
        const qint64 event = qint64(row / 2) + 1;
        if (row < 0 || event >= sequence.size())
            return kMissing;
        delay = sequence.at(event).toMap().value(QLatin1String(MacroSequenceItem::kDelay)).toLongLong();
    }
    const int result = mProfileMacroController->copyDelayToEvents(delay, position);
    if (_device)
        _device->newSettings(mProfileMacroController->getProductInfoSettings());
    return result;
}

int QvProductDeviceManager::addSequenceDataToMacro(int number, QvDeviceInterface *, const QVariant &sequence)
{
    if (!mProfileMacroController)
        return kMissing;
    return mProfileMacroController->injectSequenceDataFromDevice(sequence.toList(), quint16(number));
}

void QvProductDeviceManager::resetActiveProfileNumberForVelmora()
{
    if (mProfileMacroController)
        (void)mProfileMacroController->setAsActiveProfileWithID(0);
}

void QvProductDeviceManager::manageDeviceMacroWithData(const QVariantList &data, int operation)
{
    if (!mDeviceSettingsController || !QvSettingArguments::deviceFrom(data.value(0)))
        return;
    for (const OnBoardMacroOperation &entry : kOnBoardMacroOperations) {
        if (entry.code != operation)
            continue;
        const bool complete = entry.needs == Needs::device
                              || (present(data, 1)
                                  && (entry.needs == Needs::id
                                      || (entry.needs == Needs::name && present(data, 2))
                                      || (entry.needs == Needs::events
                                          && data.value(2).typeId() == QMetaType::QVariantList)));
        if (!complete)
            return;
        QVariantList arguments {data.at(0), operation, data.value(1)};
        if (entry.needs == Needs::name)
            arguments.append(data.at(2).toString());
        else if (entry.needs == Needs::events)
            arguments.append(data.at(2));
        (void)(entry.call == Call::set ? mDeviceSettingsController->setDeviceMacroDetails(arguments)
                                       : mDeviceSettingsController->getDeviceMacroDetails(arguments));
        return;
    }
}

QVariant QvProductDeviceManager::getInterdeviceFunctions()
{
    return mProfileMacroController ? mProfileMacroController->getInterdeviceFunctions() : QVariant();
}

int QvProductDeviceManager::manageInterdeviceWithData(const QVariantList &data, int operation)
{
    if (data.isEmpty() || !mProfileMacroController)
        return kMissing;
    const QVariant item = data.first();
    const bool isFunction = item.typeId() == QMetaType::QVariantMap;
    switch (operation) {
    case kAddInterdevice:
        return isFunction ? mProfileMacroController->addInterdeviceWithData(item.toMap()) : kMissing;
    case kDeleteInterdevice:
        return item.isValid() && !item.toString().isEmpty()
                   ? mProfileMacroController->deleteInterdeviceWithId(item.toString())
                   : kMissing;
    case kUpdateInterdevice:
        return isFunction ? mProfileMacroController->updateInterdeviceWithData(item.toMap()) : kMissing;
    default:
        return kMissing;
    }
}

int QvProductDeviceManager::addNewProfileWithData(const QVariantList &data)
{
    return mProfileMacroController ? mProfileMacroController->addNewProfileWithData(data) : kMissing;
}

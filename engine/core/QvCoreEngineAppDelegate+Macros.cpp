// Macro editing requests: list, create, rename and delete macros, edit
// their events and delays, and the device's minimum macro delay. Products
// that keep macros in their own memory get the change written there too.
// Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/MacroHandlerSupport.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/devices/CommandRecord.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMacroHandlers, "qv.engine.macros")

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;
using namespace MacroRequestKeys;
using namespace MacroHandlerSupport;

namespace {

constexpr char kAllMacros[] = "AllMacros";
constexpr char kMacroSequences[] = "MacroSequences";
constexpr char kSequenceIdx[] = "sequenceIdx";
constexpr char kSequenceInMacro[] = "sequenceInMacro";
constexpr char kMacroEventTableIndex[] = "macroEventTableIndex";
constexpr char kHasNoDelay[] = "HasNoDelay";
constexpr char kMinDelay[] = "mindelay";

constexpr int kProductInformationQuery = 8;
constexpr int kCreateOnBoard = 0;
constexpr int kDeleteOnBoard = 2;
constexpr int kMissingArgument = -1;

constexpr quint16 kDefaultPlatform = 0x2500;
constexpr quint8 kMacroCommandClass = 6;
constexpr quint16 kSetMacroMinDelay = 0x0607;
constexpr quint8 kMinDelayAttempts = 5;

constexpr qint32 kDeleteMacroAnswer = 22;
constexpr qint32 kDeleteMacroEventAnswer = 23;
constexpr qint32 kUpdateSequenceAnswer = 24;
constexpr qint32 kChangeMacroDetailsAnswer = 25;
constexpr qint32 kGetMacrosAnswer = 26;
constexpr qint32 kGetMacroSequencesAnswer = 27;
constexpr qint32 kGetSequenceDictionaryAnswer = 28;
constexpr qint32 kCreateMacroAnswer = 32;
constexpr qint32 kDeleteAllEventsAnswer = 33;
constexpr qint32 kCopyDelayAnswer = 34;
constexpr qint32 kUpdateDelayAnswer = 37;
constexpr qint32 kUpdateMacroDetailAnswer = 55;

bool has(const QVariantMap &map, const char *key)
{
    return map.contains(QLatin1String(key));
}

// The "macroID" of every stored macro, in list order.
QVariantList storedMacroIds(QvDeviceMacroOperations &macros)
{
    QVariantList ids;
    for (const QVariant &macro : macros.getAllMacros().toList())
        ids.append(macro.toMap().value(QLatin1String(kMacroID)));
    return ids;
}

QVariantList onBoardArguments(QvDeviceInterface *device, std::initializer_list<QVariant> items)
{
    QVariantList arguments {deviceItem(device)};
    for (const QVariant &item : items)
        arguments.append(item);
    return arguments;
}

} // namespace

void QvCoreEngineAppDelegate::setMacroOperationsLookup(MacroOperationsLookup lookup)
{
    _macroOperationsLookup = std::move(lookup);
}

QvDeviceMacroOperations *QvCoreEngineAppDelegate::macroOperations(QvDeviceManager *manager) const
{
    if (!manager)
        return nullptr;
    if (_macroOperationsLookup)
        return _macroOperationsLookup(manager);
    return dynamic_cast<QvDeviceMacroOperations *>(manager);
}

void QvCoreEngineAppDelegate::GetMacros(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariant all = target->macros->getAllMacros();
    answerRequest(request, kGetMacrosAnswer,
                  macroPayload(*target, {{kAllMacros, all.isValid() ? all.toList() : QVariantList {}}}));
}

void QvCoreEngineAppDelegate::GetMacroSequences(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariant texts = target->macros->getEventMessages(valueOf(request, kMacroID));
    answerRequest(request, kGetMacroSequencesAnswer,
                  macroPayload(*target, {{kMacroSequences, texts.isValid() ? QVariant(texts.toList()) : QVariant()}}));
}

void QvCoreEngineAppDelegate::GetSequenceDictionary(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const std::optional<quint32> index = storedIndexOf(valueOf(request, kSequenceIdx));
    const QVariant item =
        index ? target->macros->getSequenceDictWithMacroId(valueOf(request, kMacroID), *index) : QVariant();
    answerRequest(request, kGetSequenceDictionaryAnswer, macroPayload(*target, {{kSequenceInMacro, item}}));
}

void QvCoreEngineAppDelegate::CreateMacro(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceMacroOperations &macros = *target->macros;
    QvDeviceInterface *device = target->device();
    const QVariantMap contents = valueOf(request, kMacroContents).toMap();
    if (!has(contents, kMacroName)) {
        qCWarning(lcMacroHandlers) << "macro without a name not created";
        answerRequest(request, kCreateMacroAnswer, macroPayload(*target, {{kReturnStatus, kMissingArgument}}));
        return;
    }
    const QString name = valueOf(contents, kMacroName).toString();
    const int delay = valueOf(contents, kDelay).toInt();
    const QVariant id = valueOf(contents, kMacroID);
    const QVariantList sequence = valueOf(contents, kSequence).toList();
    const int key = onBoardKey(*target, request);

    int status = 0;
    if (!sequence.isEmpty()) {
        if (has(request, kHasVelmoraSupport)) {
            const int number = generateMacroID(storedMacroIds(macros));
            _onBoardMacros.pending(key, [&](QvPendingOnBoardMacro &pending) {
                pending.pendingMacroName = name;
                pending.pendingMacroId = number;
                pending.pendingMacroData = true;
                pending.pendingMacroSequence = sequence;
            });
            macros.manageDeviceMacroWithData(onBoardArguments(device, {number}), kCreateOnBoard);
        }
        status = macros.createMacroDetailsWithSequence(name, sequence, id);
    } else if (has(request, kIsVelmoraMacro)) {
        status = macros.createMacroDetails(name, delay, quint32(id.toInt()));
    } else if (has(request, kHasVelmoraSupport)) {
        if (valueOf(request, kHasVelmoraSupport).toBool()) {
            const int number = generateMacroID(storedMacroIds(macros));
            _onBoardMacros.pending(key, [&](QvPendingOnBoardMacro &pending) {
                pending.pendingMacroName = name;
                pending.pendingMacroId = number;
            });
            status = macros.createMacroDetails(name, delay, quint32(number));
            macros.manageDeviceMacroWithData(onBoardArguments(device, {number}), kCreateOnBoard);
        }
    } else {
        status = macros.createMacroDetails(name, delay, id);
    }
    answerRequest(request, kCreateMacroAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::ChangeMacroDetails(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariantMap contents = valueOf(request, kMacroContents).toMap();
    const int status = has(contents, kMacroName)
                           ? target->macros->changeMacroDetails(valueOf(contents, kMacroName).toString(),
                                                                valueOf(contents, kMacroID))
                           : kMissingArgument;
    answerRequest(request, kChangeMacroDetailsAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::DeleteMacroWithId(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceMacroOperations &macros = *target->macros;
    const QVariant requested = valueOf(request, kMacroID);
    // One macro is deleted from the store and the device: the one with that
    // identity, else (for products with on-board macros) the one at that
    // list position.
    QVariant macroId = requested;
    QVariantMap macro = macros.getMacroWithId(requested).toMap();
    if (macro.isEmpty() && has(request, kHasVelmoraSupport)) {
        const std::optional<quint32> position = positionOf(requested);
        macro = position ? macros.getMacro(*position).toMap() : QVariantMap();
        if (!macro.isEmpty())
            macroId = valueOf(macro, kMacroID);
    }
    if (has(request, kHasVelmoraSupport) && !macro.isEmpty()) {
        const int number = valueOf(macro, kMacroID).toInt();
        _onBoardMacros.pending(onBoardKey(*target, request),
                               [](QvPendingOnBoardMacro &pending) { pending.pendingMacroDelete = true; });
        macros.manageDeviceMacroWithData(onBoardArguments(target->device(), {number}), kDeleteOnBoard);
    }
    const int status = macros.deleteMacroWithId(macroId);
    answerRequest(request, kDeleteMacroAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::DeleteMacroEventAtIndex(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariant macroId = valueOf(request, kMacroID);
    const std::optional<quint32> row = positionOf(valueOf(request, kMacroEventTableIndex));
    const int status = row ? target->macros->deleteMacroEvent(macroId, *row) : kMissingArgument;
    const QVariant macro = target->macros->getMacroWithId(macroId);
    const QVariant information = target->manager->manageProfiles(kProductInformationQuery);
    if (information.toMap().isEmpty())
        return;
    answerRequest(request, kDeleteMacroEventAnswer,
                  macroPayload(*target, {{kMacroDetailContents, macro},
                                         {kReturnStatus, status},
                                         {kReturnDictionary, information}}));
}

void QvCoreEngineAppDelegate::UpdateSequenceDictionary(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const std::optional<quint32> index = storedIndexOf(valueOf(request, kSequenceIdx));
    const QVariant item = valueOf(request, kSequence);
    const int status = index && item.typeId() == QMetaType::QVariantMap
                           ? target->macros->updateSequenceInfoWithId(valueOf(request, kMacroID), *index, item.toMap())
                           : kMissingArgument;
    answerRequest(request, kUpdateSequenceAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::UpdateDelayInSequence(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const std::optional<quint32> index = storedIndexOf(valueOf(request, kSequenceIdx));
    const int status = index ? target->macros->updateDelayinSequenceWithMacroId(valueOf(request, kMacroID), *index,
                                                                                valueOf(request, kDelay).toInt())
                             : kMissingArgument;
    answerRequest(request, kUpdateDelayAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::UpdateMacroDetail(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariant macroId = valueOf(request, kMacroID);
    const int status = target->macros->updateMacroDetail(valueOf(request, kMacroDetailContents).toList(), macroId);
    const QVariant macro = target->macros->getMacroWithId(macroId);
    answerRequest(request, kUpdateMacroDetailAnswer,
                  macroPayload(*target, {{kMacroDetailContents, macro}, {kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::DeleteAllEventsAtIndex(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    const std::optional<quint32> position = positionOf(valueOf(request, kMacroID));
    const int status = position ? target->macros->deleteAllEvents(*position, device) : 0;
    if (position && has(request, kHasVelmoraSupport)) {
        const QVariant macro = target->macros->getMacro(*position);
        if (macro.isValid())
            setMacroData({{QLatin1String(kDeviceDataVelmora), QVariantList {deviceItem(device), macro}}});
    }
    const QVariant information = target->manager->manageProfiles(kProductInformationQuery);
    if (information.toMap().isEmpty())
        return;
    answerRequest(request, kDeleteAllEventsAnswer,
                  macroPayload(*target, {{kReturnStatus, status}, {kReturnDictionary, information}}));
}

void QvCoreEngineAppDelegate::CopyDelayToEvents(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    const std::optional<quint32> position = positionOf(valueOf(request, kMacroID));
    const int status = position ? target->macros->copyDelayToEvents(valueOf(request, kDelay).toInt(), *position,
                                                                    valueOf(request, kHasNoDelay).toBool(), device)
                                : 0;
    if (position && has(request, kHasVelmoraSupport)) {
        const QVariant macro = target->macros->getMacro(*position);
        if (macro.isValid())
            setMacroData({{QLatin1String(kDeviceDataVelmora), QVariantList {deviceItem(device), macro}}});
    }
    answerRequest(request, kCopyDelayAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::SetMacroMinimumDelay(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    QvDeviceInterface *device = manager ? manager->device() : nullptr;
    if (!device || !has(request, kMinDelay) || !_services.commandQueue)
        return;
    const QVariant platform = device->commandDirections().value(QLatin1String(QvProductKey::platformUsed));
    CommandRecord record;
    record.setPlatform(platform.isValid() ? quint16(platform.toInt()) : kDefaultPlatform);
    record.setCommandClass(kMacroCommandClass);
    record.setCommand(kSetMacroMinDelay);
    record.setAttempts(kMinDelayAttempts);
    record.setReplyName("CommandReplyDummy");
    // The delay in both bytes: a platform that reads the first byte and
    // one that takes the second as the value both get it.
    const auto minimum = char(quint8(valueOf(request, kMinDelay).toInt() & 0xFF));
    const char parameters[] = {minimum, minimum};
    record.setParameters(QByteArrayView(parameters, sizeof parameters));
    _services.commandQueue->executeCommandToDevice(device, record.toData());
}

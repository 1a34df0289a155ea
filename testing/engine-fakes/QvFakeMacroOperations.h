#pragma once
// The macro side of a device manager for the engine core's tests: an
// in-memory macro store with the device manager's store rules, a recorder
// whose items and start result the test sets, and on-board macro commands
// that are recorded and handed to the test's runner (none by default).
// Every call is kept with its arguments, the device item written as
// "<device>". Thread-safe: the on-board steps come from command-queue
// workers.

#include "engine/core/QvDeviceInterface.h"
#include "engine/core/QvDeviceMacroOperations.h"
#include "engine/core/QvRecordedMacroItems.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QUuid>

#include <functional>
#include <mutex>

class QvFakeMacroOperations final : public QvDeviceMacroOperations
{
public:
    struct Call
    {
        QString name;
        QVariantList arguments;
    };
    using OnBoardRunner = std::function<void(const QVariantList &data, int operation)>;

private:
    template<typename F>
    decltype(auto) locked(F &&f) const
    {
        std::lock_guard guard(_lock);
        return f();
    }

public:

    // Store.
    QVariant getAllMacros() override { return locked([&] { return QVariant(_macros); }); }
    QVariant getMacroWithId(const QVariant &macroId) override
    {
        return locked([&] {
            const qsizetype at = find(macroId);
            return at < 0 ? QVariant() : _macros.at(at);
        });
    }
    QVariant getMacro(quint32 position) override
    {
        return locked([&] { return position < quint32(_macros.size()) ? _macros.at(position) : QVariant(); });
    }
    int deleteMacroWithId(const QVariant &macroId) override
    {
        keep("deleteMacroWithId", {macroId});
        return locked([&] {
            const qsizetype at = find(macroId);
            if (at < 0)
                return -1;
            _macros.removeAt(at);
            return 0;
        });
    }
    void deleteAllMacro() override
    {
        keep("deleteAllMacro", {});
        locked([&] { _macros.clear(); });
    }
    int createMacroDetails(const QString &name, int delay, const QVariant &macroId) override
    {
        keep("createMacroDetails:macroId:", {name, delay, macroId});
        QVariantMap macro {{"MacroName", name}, {"delay", delay}};
        if (macroId.isValid())
            macro.insert("macroID", macroId);
        return add(macro, macroId);
    }
    int createMacroDetails(const QString &name, int delay, quint32 macroIndex) override
    {
        keep("createMacroDetails:macroIndex:", {name, delay, macroIndex});
        return add({{"MacroName", name}, {"delay", delay}, {"macroID", int(macroIndex)}}, int(macroIndex));
    }
    int createMacroDetailsWithSequence(const QString &name, const QVariantList &sequence,
                                       const QVariant &macroId) override
    {
        keep("createMacroDetailsWithSequence", {name, sequence, macroId});
        QVariantMap macro {{"MacroName", name}, {"sequence", sequence}};
        if (macroId.isValid())
            macro.insert("macroID", macroId);
        return add(macro, {});
    }
    int changeMacroDetails(const QString &name, const QVariant &macroId) override
    {
        keep("changeMacroDetails", {name, macroId});
        edit(macroId, [&](QVariantMap &macro) { macro.insert("MacroName", name); });
        return 0;
    }
    int deleteMacroEvent(const QVariant &macroId, quint32 tableIndex) override
    {
        keep("deleteMacroEvent", {macroId, tableIndex});
        return _storeStatus;
    }
    int updateSequenceInfoWithId(const QVariant &macroId, quint32 sequenceIdx, const QVariantMap &item) override
    {
        keep("updateSequenceInfoWithId", {macroId, sequenceIdx, item});
        return _storeStatus;
    }
    int updateDelayinSequenceWithMacroId(const QVariant &macroId, quint32 delayIndex, int delay) override
    {
        keep("updateDelayinSequenceWithMacroId", {macroId, delayIndex, delay});
        return _storeStatus;
    }
    QVariant getSequenceDictWithMacroId(const QVariant &macroId, quint32 sequenceIdx) override
    {
        keep("getSequenceDictWithMacroId", {macroId, sequenceIdx});
        const QVariantMap macro = getMacroWithId(macroId).toMap();
        if (macro.isEmpty())
            return QVariantMap();
        const QVariantList sequence = macro.value("sequence").toList();
        return sequenceIdx < quint32(sequence.size()) ? sequence.at(sequenceIdx) : QVariant();
    }
    QVariant getEventMessages(const QVariant &macroId) override
    {
        const QVariantMap macro = getMacroWithId(macroId).toMap();
        if (!macro.contains("sequence"))
            return {};
        QStringList texts;
        for (const QVariant &item : macro.value("sequence").toList())
            texts.append(QStringLiteral("event %1").arg(item.toMap().value("argument").toInt()));
        return texts;
    }
    int updateMacroDetail(const QVariantList &texts, const QVariant &macroId) override
    {
        keep("updateMacroDetail", {texts, macroId});
        return _storeStatus;
    }
    int deleteAllEvents(quint32 position, QvDeviceInterface *device) override
    {
        keep("deleteAllEvents", {position, deviceName(device)});
        locked([&] {
            if (position < quint32(_macros.size())) {
                QVariantMap macro = _macros.at(position).toMap();
                macro.insert("sequence", QVariantList {});
                _macros[position] = macro;
            }
        });
        return _storeStatus;
    }
    int copyDelayToEvents(int row, quint32 position, bool hasNoDelay, QvDeviceInterface *device) override
    {
        keep("copyDelayToEvents", {row, position, hasNoDelay, deviceName(device)});
        return _storeStatus;
    }
    int addSequenceDataToMacro(int number, QvDeviceInterface *device, const QVariant &sequence) override
    {
        keep("addSequenceDataToMacro", {number, deviceName(device), sequence});
        edit(number, [&](QVariantMap &macro) { macro.insert("sequence", sequence.toList()); });
        return 0;
    }

    // Recorder.
    int startRecording(const QVariant &macroId, const QVariant &name, qint64 delayMs, bool isAppendMacro,
                       int callerProdID, QvDeviceInterface *device) override
    {
        keep("startRecording", {macroId, name, delayMs, isAppendMacro, callerProdID, deviceName(device)});
        return _startResult;
    }
    int stopRecording(int eventsCount, QvDeviceInterface *device) override
    {
        keep("stopRecording", {eventsCount, deviceName(device)});
        return 0;
    }
    int saveRecordedSequence(bool isAppend, const QVariant &macroId, bool hasVelmora,
                             QvDeviceInterface *device) override
    {
        keep("saveRecordedSequence", {isAppend, macroId, hasVelmora, deviceName(device)});
        const QVariantList items = QvRecordedMacroItems::prepareForSaving(locked([&] { return _recorded; }));
        if (items.isEmpty())
            return 0;
        if (!edit(macroId, [&](QVariantMap &macro) {
                macro.insert("sequence", isAppend ? macro.value("sequence").toList() + items : items);
            }))
            return -1;
        if (hasVelmora)
            qv::NotificationCenter::defaultCenter().post(
                QStringLiteral("MacroHandlerFromDevice"), {},
                {{"Device Data Velmora", QVariantList {QVariant::fromValue(device), getMacroWithId(macroId)}}});
        return 0;
    }
    int startSingleKey(int callerProdID, QvDeviceInterface *device, bool isOTF) override
    {
        keep("startSingleKey", {callerProdID, deviceName(device), isOTF});
        return _startResult;
    }
    int startEdit(int callerProdID, QvDeviceInterface *device) override
    {
        keep("startEdit", {callerProdID, deviceName(device)});
        return _startResult;
    }
    int stopSingleKey(QvDeviceInterface *device) override
    {
        keep("stopSingleKey", {deviceName(device)});
        return 0;
    }
    int startRecordingOTF(QvDeviceInterface *device) override
    {
        keep("startRecordingOTF", {deviceName(device)});
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        (void)createMacroDetails(QStringLiteral("Macro 1"), 0, id);
        return _startResult;
    }
    QVariantMap stopRecordingOTF(QvDeviceInterface *device) override
    {
        keep("stopRecordingOTF", {deviceName(device)});
        locked([&] { _recorded = QvRecordedMacroItems::droppingTrailingPress(_recorded); });
        const QVariant id = locked([&] { return _otfMacroId; });
        if (saveRecordedSequence(false, id, false, device) != 0)
            return {};
        QVariantMap result {{"ProfileID", _activeProfileId}};
        if (id.isValid())
            result.insert("macroID", id);
        return result;
    }
    int cancelRecordingOTF(QvDeviceInterface *device) override
    {
        keep("cancelRecordingOTF", {deviceName(device)});
        return 0;
    }
    void setBlinkingEffect(QvDeviceInterface *device) override { keep("setBlinkingEffect", {deviceName(device)}); }
    void setLEDEffect(QvDeviceInterface *device) override { keep("setLEDEffect", {deviceName(device)}); }
    bool userlogsout() const override { return _userlogsout; }

    void manageDeviceMacroWithData(const QVariantList &data, int operation) override
    {
        QVariantList arguments {operation};
        for (qsizetype i = 0; i < data.size(); ++i)
            arguments.append(i == 0 ? deviceName(data.first().value<QvDeviceInterface *>()) : data.at(i));
        keep("manageDeviceMacroWithData", arguments);
        OnBoardRunner runner = locked([&] { return _onBoard; });
        if (runner)
            runner(data, operation);
    }

    // Test side.
    void setMacros(const QVariantList &macros) { locked([&] { _macros = macros; }); }
    void setRecorded(const QVariantList &items) { locked([&] { _recorded = items; }); }
    void setOnBoardRunner(OnBoardRunner runner) { locked([&] { _onBoard = std::move(runner); }); }
    [[nodiscard]] QVariantList macros() const { return locked([&] { return _macros; }); }
    [[nodiscard]] QVariant otfMacroId() const { return locked([&] { return _otfMacroId; }); }
    [[nodiscard]] QList<Call> calls() const { return locked([&] { return _calls; }); }
    [[nodiscard]] QList<Call> calls(const QString &name) const
    {
        QList<Call> named;
        for (const Call &call : calls()) {
            if (call.name == name)
                named.append(call);
        }
        return named;
    }
    void clearCalls() { locked([&] { _calls.clear(); }); }

    int _startResult = 0;
    int _storeStatus = 0;
    bool _userlogsout = false;
    QVariant _activeProfileId = QStringLiteral("profile-1");

private:
    static QVariant deviceName(const QvDeviceInterface *device)
    {
        return device ? QStringLiteral("<device>") : QStringLiteral("<no device>");
    }
    void keep(const char *name, const QVariantList &arguments)
    {
        locked([&] { _calls.append({QString::fromLatin1(name), arguments}); });
    }
    // Under the lock.
    qsizetype find(const QVariant &macroId) const
    {
        for (qsizetype i = 0; i < _macros.size(); ++i) {
            const QVariant id = _macros.at(i).toMap().value("macroID");
            if (id.isValid() && id.toString() == macroId.toString())
                return i;
        }
        return -1;
    }
    int add(const QVariantMap &macro, const QVariant &otfMacroId)
    {
        return locked([&] {
            if (otfMacroId.isValid())
                _otfMacroId = otfMacroId;
            _macros.append(macro);
            return _storeStatus;
        });
    }
    template<typename F>
    bool edit(const QVariant &macroId, F &&change)
    {
        return locked([&] {
            const qsizetype at = find(macroId);
            if (at < 0)
                return false;
            QVariantMap macro = _macros.at(at).toMap();
            change(macro);
            _macros[at] = macro;
            return true;
        });
    }

    mutable std::mutex _lock;
    QVariantList _macros;
    QVariantList _recorded;
    QVariant _otfMacroId;
    OnBoardRunner _onBoard;
    QList<Call> _calls;
};

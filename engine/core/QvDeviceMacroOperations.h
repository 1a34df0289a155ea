#pragma once
// The macro side of a product's device manager as the engine core uses it:
// the macro store operations (which forward to the product's profile and
// macro controller), the recorder control and the on-board macro commands.
// A device manager offers it by deriving from this class as well; the
// engine delegate finds it with QvCoreEngineAppDelegate::macroOperations().
//
// Store results: 0 success, -1 a missing macro or argument, otherwise the
// storage bridge's failure value. Values that may be "nothing" are an
// invalid QVariant. Macro ids are a UUID text or an on-board number.
// Everything but manageDeviceMacroWithData and addSequenceDataToMacro is
// called on the main thread; those two also come from a product's
// command-queue worker.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QvDeviceInterface;

class QvDeviceMacroOperations
{
public:
    virtual ~QvDeviceMacroOperations() = default;

    // Store.
    // All stored macros in list order, or nothing.
    [[nodiscard]] virtual QVariant getAllMacros() = 0;
    [[nodiscard]] virtual QVariant getMacroWithId(const QVariant &macroId) = 0;
    // A copy of the macro at that list position; nothing beyond the list.
    [[nodiscard]] virtual QVariant getMacro(quint32 position) = 0;
    [[nodiscard]] virtual int deleteMacroWithId(const QVariant &macroId) = 0;
    virtual void deleteAllMacro() = 0;
    // createMacroDetails:defaultDelay:macroId: (the id may be nothing).
    [[nodiscard]] virtual int createMacroDetails(const QString &name, int delay, const QVariant &macroId) = 0;
    // createMacroDetails:defaultDelay:macroIndex: the macro's id is the number.
    [[nodiscard]] virtual int createMacroDetails(const QString &name, int delay, quint32 macroIndex) = 0;
    [[nodiscard]] virtual int createMacroDetailsWithSequence(const QString &name, const QVariantList &sequence,
                                                             const QVariant &macroId) = 0;
    [[nodiscard]] virtual int changeMacroDetails(const QString &name, const QVariant &macroId) = 0;
    [[nodiscard]] virtual int deleteMacroEvent(const QVariant &macroId, quint32 tableIndex) = 0;
    // Stored indexes count the leading delay item.
    [[nodiscard]] virtual int updateSequenceInfoWithId(const QVariant &macroId, quint32 sequenceIdx,
                                                       const QVariantMap &item) = 0;
    [[nodiscard]] virtual int updateDelayinSequenceWithMacroId(const QVariant &macroId, quint32 delayIndex,
                                                               int delay) = 0;
    // A copy of the item; an empty map for a missing macro; nothing beyond
    // the sequence.
    [[nodiscard]] virtual QVariant getSequenceDictWithMacroId(const QVariant &macroId, quint32 sequenceIdx) = 0;
    // The display texts of the macro's events, or nothing.
    [[nodiscard]] virtual QVariant getEventMessages(const QVariant &macroId) = 0;
    [[nodiscard]] virtual int updateMacroDetail(const QVariantList &texts, const QVariant &macroId) = 0;
    [[nodiscard]] virtual int deleteAllEvents(quint32 position, QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int copyDelayToEvents(int row, quint32 position, bool hasNoDelay,
                                                QvDeviceInterface *device) = 0;
    // Stores events read from the device with the macro of that on-board number.
    [[nodiscard]] virtual int addSequenceDataToMacro(int number, QvDeviceInterface *device,
                                                     const QVariant &sequence) = 0;

    // Recorder.
    // 0 started (or already running), 5 an input device could not be opened.
    [[nodiscard]] virtual int startRecording(const QVariant &macroId, const QVariant &name, qint64 delayMs,
                                             bool isAppendMacro, int callerProdID, QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int stopRecording(int eventsCount, QvDeviceInterface *device) = 0;
    // 0 when nothing was recorded; the recorded items go through
    // QvRecordedMacroItems::prepareForSaving.
    [[nodiscard]] virtual int saveRecordedSequence(bool isAppend, const QVariant &macroId, bool hasVelmora,
                                                   QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int startSingleKey(int callerProdID, QvDeviceInterface *device, bool isOTF) = 0;
    [[nodiscard]] virtual int startEdit(int callerProdID, QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int stopSingleKey(QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int startRecordingOTF(QvDeviceInterface *device) = 0;
    // {"ProfileID", "macroID"} after a successful save, else empty.
    [[nodiscard]] virtual QVariantMap stopRecordingOTF(QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual int cancelRecordingOTF(QvDeviceInterface *device) = 0;
    // The macro LED (LED 7) blinking, and its effect switched on.
    virtual void setBlinkingEffect(QvDeviceInterface *device) = 0;
    virtual void setLEDEffect(QvDeviceInterface *device) = 0;
    [[nodiscard]] virtual bool userlogsout() const = 0;

    // On-board macros: [device, arguments...] with the operation numbers of
    // the on-board macro controller (0 create, 1 name, 2 delete, 5 count,
    // 6 read name, 7 read events, 8 write events, 9 number list, 11
    // storage). Each success is announced in-process on the command
    // queue's worker ("MacrosCommandReply", "CreateVelmoraMacro").
    virtual void manageDeviceMacroWithData(const QVariantList &data, int operation) = 0;
};

// Macro recording, single-key capture and on-the-fly recording through the
// product's recorder, and storing what it captured. Every start gives the
// device its default settings and game mode, every stop takes them back.
// Main thread.
#include "engine/manager/QvProductDeviceManager.h"

#include "Common/QvCoreUtility.h"
#include "Common/QvStringUUID.h"
#include "engine/core/QvRecordedMacroItems.h"
#include "engine/devices/QvDevice.h"
#include "engine/macros/MacroDetails.h"
#include "engine/macros/macroHIDListener.h"
#include "engine/manager/QvSettingArguments.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using MacroDetails::kMacroID;
using MacroDetails::kSequence;
constexpr char kProfileID[] = "ProfileID";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kResponseMsgPortName[] = "ResponseMsgPortName";
constexpr char kProductIDKey[] = "ProductID";
constexpr char kOTFMacroName[] = "Macro";
constexpr std::chrono::milliseconds kOTFFeedbackPause {100};

} // namespace

int QvProductDeviceManager::saveRecordedItems(const QVariantList &items, bool isAppend, const QVariant &macroId,
                                              bool hasVelmora)
{
    if (!mProfileMacroController || !_device)
        return -1;
    const QVariantList prepared = QvRecordedMacroItems::prepareForSaving(items);
    // Nothing but the ending click and its delay: the macro is left as it is.
    if (prepared.isEmpty())
        return 0;
    const int result = isAppend ? mProfileMacroController->appendMacroWithData(prepared, macroId)
                                : mProfileMacroController->injectSequenceData(prepared, macroId);
    if (result == 0 && hasVelmora) {
        const QVariant macro = mProfileMacroController->getMacroWithId(macroId);
        if (macro.isValid())
            qv::NotificationCenter::defaultCenter().post(
                QStringLiteral("MacroHandlerFromDevice"), {},
                {{QStringLiteral("Device Data Velmora"),
                  QVariantList {QvSettingArguments::deviceValue(_device.get()), macro}}});
    }
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    return result;
}

void QvProductDeviceManager::toDefaultsForRecording(QvDeviceInterface *device, bool on)
{
    if (QvDeviceInterface *target = device ? device : _device.get())
        target->switchToDefaultSetting(on);
    switchToGameMode(on);
}

void QvProductDeviceManager::sendGetMacrosRequest() const
{
    sendToEngine(kGetMacrosRequest,
                 {{QLatin1String(kResponseMsgPortName), QString()}, {QLatin1String(kProductIDKey), int(ownProductID())}});
}

int QvProductDeviceManager::startRecording(const QVariant &macroId, const QVariant &name, qint64 delayMs,
                                           bool isAppendMacro, int callerProdID, QvDeviceInterface *device)
{
    toDefaultsForRecording(device, true);
    isMacroAppend = isAppendMacro;
    const bool showDelay =
        isAppendMacro && !getMacroWithId(macroId).toMap().value(QLatin1String(kSequence)).toList().isEmpty();
    const auto delay = qint32(std::clamp<qint64>(delayMs, std::numeric_limits<qint32>::min(),
                                                 std::numeric_limits<qint32>::max()));
    const int result = mDeviceHIDListener ? mDeviceHIDListener->startListenCallerProductID(
                                                quint16(callerProdID), name.toString(), delay, showDelay)
                                          : macroHIDListener::kInputUnavailable;
    // Nothing records: the keys must not stay unmapped.
    if (result != 0)
        toDefaultsForRecording(device, false);
    return result;
}

int QvProductDeviceManager::stopRecording(int, QvDeviceInterface *device)
{
    toDefaultsForRecording(device, false);
    return mDeviceHIDListener ? mDeviceHIDListener->stopListen() : 0;
}

int QvProductDeviceManager::saveRecordedSequence(bool isAppend, const QVariant &macroId, bool hasVelmora,
                                                 QvDeviceInterface *)
{
    const QVariantList items = mDeviceHIDListener ? mDeviceHIDListener->eventArray() : QVariantList();
    if (items.isEmpty())
        return 0;
    return saveRecordedItems(items, isAppend, macroId, hasVelmora);
}

int QvProductDeviceManager::startSingleKey(int callerProdID, QvDeviceInterface *device, bool isOTF)
{
    isSingleRunning = true;
    toDefaultsForRecording(device, true);
    if (isOTF) {
        setBlinkingEffect(device);
        setLEDEffect(device);
        qv::Clock::current().sleepFor(kOTFFeedbackPause);
    }
    const int result = mDeviceHIDListener ? mDeviceHIDListener->startListenSingle(quint16(callerProdID), isOTF)
                                          : macroHIDListener::kInputUnavailable;
    if (result != 0) {
        toDefaultsForRecording(device, false);
        isSingleRunning = false;
    }
    return result;
}

int QvProductDeviceManager::startEdit(int callerProdID, QvDeviceInterface *device)
{
    toDefaultsForRecording(device, true);
    int result = macroHIDListener::kInputUnavailable;
    if (mDeviceHIDListener) {
        mDeviceHIDListener->turnEditToggle();
        result = mDeviceHIDListener->startListenSingle(quint16(callerProdID), false);
    }
    if (result != 0)
        toDefaultsForRecording(device, false);
    return result;
}

int QvProductDeviceManager::stopSingleKey(QvDeviceInterface *device)
{
    if (isMacroOTF) {
        setMacroLED(device, false);
        setLEDEffectStatic(device);
    }
    isMacroOTF = false;
    toDefaultsForRecording(device, false);
    isSingleRunning = false;
    return mDeviceHIDListener ? mDeviceHIDListener->stopSingleKey() : 0;
}

int QvProductDeviceManager::startRecordingOTF(QvDeviceInterface *device)
{
    const QString name = QvCoreUtility::generateName(getAllMacros().toList(), QLatin1String(kOTFMacroName));
    if (name.isEmpty())
        return 0;
    toDefaultsForRecording(device, true);
    // The recording fills a macro of its own, made now (its id is _OTFId).
    (void)createMacroDetails(name, 0, QVariant(QvStringUUID::UUIDString()));
    isMacroAppend = false;
    isMacroOTF = true;
    return mDeviceHIDListener ? mDeviceHIDListener->startListenOTF() : macroHIDListener::kInputUnavailable;
}

QVariantMap QvProductDeviceManager::stopRecordingOTF(QvDeviceInterface *device)
{
    QVariantMap saved;
    int status = stopRecording(0, device);
    if (mDeviceHIDListener && !mDeviceHIDListener->eventArray().isEmpty()) {
        // The key that ended the recording goes with the delay before it;
        // a recording of nothing else is stored as it is.
        const QVariantList shortened = QvRecordedMacroItems::droppingTrailingPress(mDeviceHIDListener->eventArray());
        if (!shortened.isEmpty())
            mDeviceHIDListener->setEventArray(shortened);
        status = saveRecordedSequence(isMacroAppend, _OTFId, false, device);
        sendGetMacrosRequest();
    }
    if (status != 0)
        return saved;
    const QVariant profileID =
        mProfileMacroController
            ? mProfileMacroController->getProductDescriptionInfo().toMap().value(QLatin1String(kActiveProfile))
            : QVariant();
    if (profileID.isValid())
        saved.insert(QLatin1String(kProfileID), profileID);
    if (!_OTFId.isEmpty())
        saved.insert(QLatin1String(kMacroID), _OTFId);
    return saved;
}

int QvProductDeviceManager::cancelRecordingOTF(QvDeviceInterface *device)
{
    int status = 0;
    if (isMacroOTF) {
        (void)stopRecording(0, device);
        status = deleteMacroWithId(_OTFId);
    }
    if (isSingleRunning)
        status = stopSingleKey(device);
    clearOTFSpecialEffect();
    isMacroOTF = false;
    sendGetMacrosRequest();
    return status;
}

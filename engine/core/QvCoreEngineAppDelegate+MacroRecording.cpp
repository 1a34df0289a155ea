// Macro recording, single-key capture and the on-the-fly recording and
// assignment of a macro from the device's own key. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/MacroHandlerSupport.h"
#include "platform/foundation/Clock.h"

#include <cmath>

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;
using namespace MacroRequestKeys;
using namespace MacroHandlerSupport;

namespace {

constexpr char kDefaultDelay[] = "DefaultDelay";
constexpr char kIsAppendRecording[] = "isAppendRecording";
constexpr char kEventsCount[] = "eventsCount";
constexpr char kMouse[] = "Mouse";

constexpr std::chrono::milliseconds kAssignPause {50};

constexpr qint32 kStartRecordingAnswer = 18;
constexpr qint32 kStopRecordingAnswer = 19;
constexpr qint32 kSaveRecordingAnswer = 20;
constexpr qint32 kStartEditKeyAnswer = 21;
constexpr qint32 kInitiateSingleKeyAnswer = 29;
constexpr qint32 kStopSingleKeyAnswer = 30;

int callerProductId(const QVariantMap &request)
{
    return valueOf(request, kProductID).toInt();
}

// Seconds to whole milliseconds, cut rather than rounded.
qint64 millisecondsOf(const QVariant &seconds)
{
    const double milliseconds = seconds.toDouble() * 1000.0;
    return std::isfinite(milliseconds) ? qint64(milliseconds) : 0;
}

} // namespace

void QvCoreEngineAppDelegate::StartRecording(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const int status = target->macros->startRecording(
        valueOf(request, kMacroID), valueOf(request, kMacroName), millisecondsOf(valueOf(request, kDefaultDelay)),
        valueOf(request, kIsAppendRecording).toBool(), callerProductId(request), target->device());
    answerRequest(request, kStartRecordingAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::StopRecording(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const int status = target->macros->stopRecording(valueOf(request, kEventsCount).toInt(), target->device());
    answerRequest(request, kStopRecordingAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::SaveRecording(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariant macroId = valueOf(request, kMacroID);
    const int status =
        target->macros->saveRecordedSequence(valueOf(request, kIsAppendRecording).toBool(), macroId,
                                             request.contains(QLatin1String(kHasVelmoraSupport)), target->device());
    const QVariant macro = target->macros->getMacroWithId(macroId);
    answerRequest(request, kSaveRecordingAnswer,
                  macroPayload(*target, {{kMacroDetailContents, macro}, {kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::InitiateSingleKey(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const int status = target->macros->startSingleKey(callerProductId(request), target->device(), false);
    answerRequest(request, kInitiateSingleKeyAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::StartEditKey(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const int status = target->macros->startEdit(callerProductId(request), target->device());
    answerRequest(request, kStartEditKeyAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::StopSingleKey(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const int status = target->macros->stopSingleKey(target->device());
    answerRequest(request, kStopSingleKeyAnswer, macroPayload(*target, {{kReturnStatus, status}}));
}

void QvCoreEngineAppDelegate::StartRecordingOTF(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    (void)target->macros->startRecordingOTF(device);
    target->manager->setMacroLED(device, true);
    target->manager->setLEDEffectStatic(device);
}

void QvCoreEngineAppDelegate::StopRecordingOTF(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    const QVariantMap saved = target->macros->stopRecordingOTF(target->device());
    const QVariant profileId = valueOf(saved, kProfileID);
    const QVariant macroId = valueOf(saved, kMacroID);
    if (!profileId.isValid() || !macroId.isValid())
        return; // the LED and the on-the-fly mark stay until a cancel
    otfProfileId = profileId.toString();
    otfMacroId = macroId.toString();
    AssignOTF(request);
}

void QvCoreEngineAppDelegate::AssignOTF(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    if (device) {
        (void)device->setBlockReport(true);
        (void)device->setAcceptRawKey(true);
        device->switchToDefaultSetting(true);
    }
    target->manager->switchToGameMode(true);
    qv::Clock::current().sleepFor(kAssignPause);
    target->macros->setBlinkingEffect(device);
    target->macros->setLEDEffect(device);
}

void QvCoreEngineAppDelegate::CancelRecordingOTF(const QVariantMap &request)
{
    const auto target = macroTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->device();
    if (device && device->deviceType() == QLatin1String(kMouse))
        return;
    (void)target->macros->cancelRecordingOTF(device);
    if (device)
        device->switchToDefaultSetting(target->macros->userlogsout());
    target->manager->switchToGameMode(false);
    if (device) {
        (void)device->setBlockReport(false);
        (void)device->setAcceptRawKey(false);
    }
    target->manager->setMacroLED(device, false);
    target->manager->setLEDEffectStatic(device);
}

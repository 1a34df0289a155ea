// Inter-device functions: list, add, delete, rename and change the
// functions by which a key of one product acts on another. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/EngineHandlerSupport.h"

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;

namespace {

constexpr char kInterdeviceSettings[] = "InterdeviceSettings";
constexpr char kInterdeviceSettingsDictionary[] = "InterdeviceSettingsDictionary";
constexpr char kInterdeviceID[] = "Interdevice ID";
constexpr char kReturnStatus[] = "ReturnStatus";

constexpr qint32 kGetInterdeviceFunctionsAnswer = 63;
constexpr qint32 kAddInterdeviceFunctionAnswer = 64;
constexpr qint32 kDeleteInterdeviceFunctionAnswer = 65;
constexpr qint32 kRenameInterdeviceFunctionAnswer = 66;
constexpr qint32 kUpdateInterdeviceSettingsAnswer = 67;

// Without a store side nothing can be kept.
constexpr int kNoStoreStatus = -1;

} // namespace

void QvCoreEngineAppDelegate::setFeatureOperationsLookup(FeatureOperationsLookup lookup)
{
    _featureOperationsLookup = std::move(lookup);
}

QvDeviceFeatureOperations *QvCoreEngineAppDelegate::featureOperations(QvDeviceManager *manager) const
{
    if (!manager)
        return nullptr;
    if (_featureOperationsLookup)
        return _featureOperationsLookup(manager);
    return dynamic_cast<QvDeviceFeatureOperations *>(manager);
}

void QvCoreEngineAppDelegate::GetInterdeviceFunctions(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QvDeviceFeatureOperations *features = featureOperations(manager);
    const QVariant functions = features ? features->getInterdeviceFunctions() : QVariant();
    answerRequest(request, kGetInterdeviceFunctionsAnswer,
                  devicePayload(manager->device(), kInterdeviceSettings, functions));
}

namespace {

// One store operation with the request's value (none when it lacks the key)
// and its status answered.
struct InterdeviceRequest
{
    const char *key;
    int operation;
    qint32 answer;
};

constexpr InterdeviceRequest kAdd {kInterdeviceSettingsDictionary, QvDeviceFeatureOperations::kAddInterdevice,
                                   kAddInterdeviceFunctionAnswer};
constexpr InterdeviceRequest kDelete {kInterdeviceID, QvDeviceFeatureOperations::kDeleteInterdevice,
                                      kDeleteInterdeviceFunctionAnswer};
constexpr InterdeviceRequest kRename {kInterdeviceSettingsDictionary, QvDeviceFeatureOperations::kUpdateInterdevice,
                                      kRenameInterdeviceFunctionAnswer};
constexpr InterdeviceRequest kUpdate {kInterdeviceSettingsDictionary, QvDeviceFeatureOperations::kUpdateInterdevice,
                                      kUpdateInterdeviceSettingsAnswer};

int runInterdeviceOperation(QvDeviceFeatureOperations *features, const InterdeviceRequest &kind,
                            const QVariantMap &request)
{
    if (!features)
        return kNoStoreStatus;
    return features->manageInterdeviceWithData(argumentList({valueOf(request, kind.key)}), kind.operation);
}

} // namespace

#define QV_INTERDEVICE_HANDLER(name, kind)                                                                   \
    void QvCoreEngineAppDelegate::name(const QVariantMap &request)                                           \
    {                                                                                                        \
        QvDeviceManager *manager = managerForRequest(*this, request);                                        \
        if (!manager)                                                                                        \
            return;                                                                                          \
        const int status = runInterdeviceOperation(featureOperations(manager), kind, request);               \
        answerRequest(request, kind.answer, devicePayload(manager->device(), kReturnStatus, status));        \
    }

QV_INTERDEVICE_HANDLER(AddInterdeviceFunction, kAdd)
QV_INTERDEVICE_HANDLER(DeleteInterdeviceFunction, kDelete)
QV_INTERDEVICE_HANDLER(RenameInterdeviceFunction, kRename)
QV_INTERDEVICE_HANDLER(UpdateInterdeviceSettings, kUpdate)

#undef QV_INTERDEVICE_HANDLER

// Surface calibration: start a calibration, read and save the local
// calibration settings with the synchronised list of mats, and the sampling
// runs the device manager asks for. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/EngineHandlerSupport.h"

using namespace EngineRequestKeys;
using namespace EngineHandlerSupport;

namespace {

constexpr char kSurfaceCalibrationInfo[] = "SurfaceCalibrationInfo";
constexpr char kSurfaceCalibrationVersion[] = "SurfaceCalibrationVersion";
constexpr char kInitiateCalibrationType[] = "InitiateCalibrationType";
constexpr char kCalibrationSensorID[] = "CalibrationSensorID";
constexpr char kMats[] = "Mats";

constexpr qint32 kGetSurfaceCalibrationInfoAnswer = 74;

// Operations of manageSurfaceCalibrationWithDictionary.
constexpr int kLocalSettingsQuery = 0;
constexpr int kApplyLocalSettings = 1;
constexpr int kSyncedSettingsQuery = 2;
constexpr int kStoreSyncedSettings = 3;

constexpr float kDefaultCalibrationVersion = 1.0f;
constexpr quint8 kDefaultRunType = 1;
constexpr quint8 kDefaultSensorID = 5;
constexpr qint8 kNoCalibrationType = -1;

// An 8-bit request value; the default when the request lacks it.
quint8 byteOf(const QVariantMap &request, const char *key, quint8 fallback)
{
    const QVariant value = valueOf(request, key);
    return value.isValid() ? quint8(value.toLongLong() & 0xFF) : fallback;
}

} // namespace

void QvCoreEngineAppDelegate::InitiateCalibration(const QVariantMap &request)
{
    QvDeviceFeatureOperations *features = featureOperations(managerForRequest(*this, request));
    if (!features)
        return;
    const QVariant version = valueOf(request, kSurfaceCalibrationVersion);
    features->setCalibrationType(kNoCalibrationType);
    if (valueOf(request, kInitiateCalibrationType).isValid())
        features->setCalibrationType(qint8(byteOf(request, kInitiateCalibrationType, 0)));
    features->initiateCalibration(version.isValid() ? version.toFloat() : kDefaultCalibrationVersion);
}

void QvCoreEngineAppDelegate::GetSurfaceCalibrationInfo(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QVariantMap info = manager->manageSurfaceCalibrationWithDictionary({}, kLocalSettingsQuery).toMap();
    const QVariantMap synced = manager->manageSurfaceCalibrationWithDictionary({}, kSyncedSettingsQuery).toMap();
    if (synced.contains(QLatin1String(kMats)))
        info.insert(QLatin1String(kMats), valueOf(synced, kMats));
    answerRequest(request, kGetSurfaceCalibrationInfoAnswer,
                  devicePayload(manager->device(), kSurfaceCalibrationInfo, info));
}

void QvCoreEngineAppDelegate::SaveSurfaceCalibrationInfo(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariantMap info = valueOf(request, kSurfaceCalibrationInfo).toMap();
    QVariantMap local = info;
    local.remove(QLatin1String(kMats));
    (void)manager->manageSurfaceCalibrationWithDictionary(local, kApplyLocalSettings);
    QVariantMap mats;
    if (info.contains(QLatin1String(kMats)))
        mats.insert(QLatin1String(kMats), valueOf(info, kMats));
    (void)manager->manageSurfaceCalibrationWithDictionary(mats, kStoreSyncedSettings);
}

void QvCoreEngineAppDelegate::StartNewCalibration(const QVariantMap &request)
{
    if (QvDeviceFeatureOperations *features = featureOperations(managerForRequest(*this, request)))
        features->startNewCalibration(byteOf(request, kInitiateCalibrationType, kDefaultRunType));
}

void QvCoreEngineAppDelegate::StopNewCalibration(const QVariantMap &request)
{
    if (QvDeviceFeatureOperations *features = featureOperations(managerForRequest(*this, request)))
        features->stopNewCalibration(byteOf(request, kInitiateCalibrationType, kDefaultRunType),
                                     byteOf(request, kCalibrationSensorID, kDefaultSensorID));
}

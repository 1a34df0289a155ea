// Surface calibration as the device reports it: the started, stopped,
// halted, reset and speed events told to the device plug-ins, and the
// running statistics of the samples (Welford's method) that the calibration
// data reply turns into a result. Samples arrive on the thread that delivers
// the kernel extension's messages.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/QvDevice.h"

#include <cmath>

namespace {

constexpr qint32 kStarted = 500;
constexpr qint32 kStopped = 501;
constexpr qint32 kHalted = 502;
constexpr qint32 kReset = 503;
constexpr qint32 kTooFast = 504;
constexpr qint32 kSpeedNormal = 505;

constexpr quint16 kImmediateCalibrationProduct = 0x005C;
constexpr quint8 kPresetCalibration = 1;
constexpr int kReadLocalCalibration = 0;
constexpr int kApplyLocalCalibration = 1;

// Adds sample x to a running mean and sum of squared deviations; n is the
// count before the sample.
void addSample(qint64 n, double x, std::atomic<double> &mean, std::atomic<double> &previousMean,
               std::atomic<double> &squares, std::atomic<double> &previousSquares)
{
    if (n == 0) {
        mean = x;
        previousMean = x;
        squares = 0.0;
        previousSquares = 0.0;
        return;
    }
    const double before = previousMean;
    const double next = before + (x - before) / double(n + 1);
    const double sum = previousSquares + (x - next) * (x - before);
    mean = next;
    squares = sum;
    previousMean = next;
    previousSquares = sum;
}

} // namespace

void QvProductDeviceManager::postCalibrationState(qint32 state, bool presetRule) const
{
    const bool preset = presetRule && _calibrationType != 0;
    postReplyNotification(preset ? "commandReplyNotificationForPreset%1" : "commandReplyNotification%1",
                          ownProductID(), {{QStringLiteral("MessageID"), state}});
}

// The products whose calibration ends with a read of the sensor's
// configuration (the manual ones stop their click monitor first); false for
// the others.
bool QvProductDeviceManager::readSensorConfigAfterCalibration()
{
    bool manual = false;
    for (const quint16 product : kManualCalibrationProducts)
        manual = manual || product == _productID;
    if (_productID != kImmediateCalibrationProduct && !manual)
        return false;
    if (manual)
        _stopMonitoringHID();
    getProximitySensorConfig();
    return true;
}

void QvProductDeviceManager::calibrationStarted()
{
    _calibrationStarted = true;
    _calibrationStopRequested = false;
    if (_calibrationVersion == 3.0f) {
        if (_device)
            (void)_device->setCalibrationStarted(true);
        postCalibrationState(kStarted, true);
        return;
    }
    postCalibrationState(kStarted, false);
}

void QvProductDeviceManager::calibrationStopped()
{
    _calibrationStarted = false;
    const float version = _calibrationVersion;
    if (version == 3.0f) {
        _stopMonitoringHID();
        if (_device)
            (void)_device->setCalibrationStarted(false);
        getProximitySensorCalibrationData();
        postCalibrationState(kStopped, true);
        return;
    }
    if (version != 2.0f) {
        getCalibrationResults();
        return;
    }
    if (!readSensorConfigAfterCalibration())
        getCalibrationResultsV2();
}

void QvProductDeviceManager::calibrationHalted()
{
    if (_calibrationVersion == 3.0f) {
        _stopMonitoringHID();
        if (_device)
            (void)_device->setCalibrationStarted(false);
        postCalibrationState(kHalted, true);
        _calibrationStarted = false;
        return;
    }
    if (!readSensorConfigAfterCalibration())
        postCalibrationState(kHalted, false);
    _calibrationStarted = false;
}

void QvProductDeviceManager::calibrationReset()
{
    // The stored settings keep what the reset does not name.
    QVariantMap settings = manageSurfaceCalibrationWithDictionary(QVariant(), kReadLocalCalibration).toMap();
    settings.insert(QStringLiteral("ActiveCalibrationMat"), QString());
    settings.insert(QStringLiteral("ActiveCalibrationType"), 0);
    settings.insert(QStringLiteral("ActiveSQUALValue"), 0);
    settings.insert(QStringLiteral("ActiveSliderValue"), 3);
    settings.insert(QStringLiteral("IsCalibrationActive"), 0);
    (void)manageSurfaceCalibrationWithDictionary(settings, kApplyLocalCalibration);
    postCalibrationState(kReset, false);
}

void QvProductDeviceManager::calibrationTooFast()
{
    postCalibrationState(kTooFast, true);
}

void QvProductDeviceManager::calibrationResumeSpeed()
{
    postCalibrationState(kSpeedNormal, true);
}

void QvProductDeviceManager::calibrationDataReceived(quint8 data, quint8 qData)
{
    const qint64 n = _numOfSample.fetch_add(1);
    // The counts start again with each calibration, and so does its stop.
    if (n == 0)
        _calibrationStopRequested = false;
    addSample(n, double(qint8(data)) * 32.0, _curMean, _prevMean, _curVar, _prevVar);
    const double quality = std::pow(2.0, 0.25 * double(qData & 0x7F));
    if (qData & 0x80)
        addSample(_numOfQ1Sample.fetch_add(1), quality, _curQ1Mean, _prevQ1Mean, _curQ1Var, _prevQ1Var);
    else
        addSample(_numOfQ0Sample.fetch_add(1), quality, _curQ0Mean, _prevQ0Mean, _curQ0Var, _prevQ0Var);

    // A preset calibration is stopped once, when it has its samples.
    if (_calibrationType != kPresetCalibration || n + 1 < kCalibrationSampleLimit
        || _calibrationStopRequested.exchange(true))
        return;
    sendToEngine(kStopCalibrationRequest, {{QStringLiteral("ProductID"), int(ownProductID())},
                                           {QStringLiteral("CalibrationSensorID"), 5},
                                           {QStringLiteral("InitiateCalibrationType"), 1},
                                           {QStringLiteral("SurfaceCalibrationVersion"), 3.0f},
                                           {QStringLiteral("ResponseMsgPortName"), QString()}});
}

QvProductDeviceManager::CalibrationStatistics QvProductDeviceManager::calibrationStatistics() const
{
    return {_numOfSample, _numOfQ0Sample, _numOfQ1Sample, _curMean, _curVar,
            _curQ0Mean,   _curQ0Var,      _curQ1Mean,     _curQ1Var};
}

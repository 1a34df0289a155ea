#pragma once
// The inter-device function, surface calibration, legacy migration and
// profile import side of a product's device manager as the engine core uses
// it. A device manager offers it by deriving from this class as well; the
// engine delegate finds it with QvCoreEngineAppDelegate::featureOperations().
// Main thread. Values that may be "nothing" are an invalid QVariant.

#include <QVariant>
#include <QVariantList>

class QvDeviceFeatureOperations
{
public:
    // Operations of manageInterdeviceWithData.
    static constexpr int kAddInterdevice = 1;
    static constexpr int kDeleteInterdevice = 2;
    static constexpr int kUpdateInterdevice = 3;

    virtual ~QvDeviceFeatureOperations() = default;

    // Inter-device functions: the stored list, or nothing.
    [[nodiscard]] virtual QVariant getInterdeviceFunctions() = 0;
    // 1 add [function], 2 delete ["Interdevice ID" value], 3 update
    // [function]; -1 for an empty list or an unknown operation, otherwise
    // the store's status.
    [[nodiscard]] virtual int manageInterdeviceWithData(const QVariantList &data, int operation) = 0;

    // Surface calibration; -1 is "no type".
    virtual void setCalibrationType(qint8 type) = 0;
    virtual void initiateCalibration(float version) = 0;
    virtual void startNewCalibration(quint8 type) = 0;
    virtual void stopNewCalibration(quint8 type, quint8 sensorID) = 0;

    // Legacy settings migration.
    [[nodiscard]] virtual bool dataNeedsMigration() const = 0;
    virtual void setDataNeedsMigration(bool needsMigration) = 0;
    // The profile and macro controller's addNewProfileWithData: ([profile]);
    // 0 on success.
    [[nodiscard]] virtual int addNewProfileWithData(const QVariantList &data) = 0;
};

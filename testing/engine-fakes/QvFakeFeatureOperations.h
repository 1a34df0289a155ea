#pragma once
// The inter-device, calibration and migration side of a device manager for
// the engine core's tests: an in-memory list of inter-device functions with
// the store's rules, the calibration calls recorded, a migration flag, and
// added profiles kept, each with a status the test sets. Main thread.

#include "engine/core/QvDeviceFeatureOperations.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QvFakeFeatureOperations final : public QvDeviceFeatureOperations
{
public:
    struct Call
    {
        QString name;
        QVariantList arguments;
    };

    QVariant getInterdeviceFunctions() override
    {
        return _functions.isEmpty() ? QVariant() : QVariant(_functions);
    }
    int manageInterdeviceWithData(const QVariantList &data, int operation) override
    {
        keep("manageInterdeviceWithData", {data, operation});
        if (data.isEmpty())
            return -1;
        switch (operation) {
        case kAddInterdevice:
            if (_storeStatus == 0)
                _functions.append(data.first());
            return _storeStatus;
        case kDeleteInterdevice: {
            const qsizetype at = find(data.first().toString());
            if (at < 0)
                return 255;
            _functions.removeAt(at);
            return 0;
        }
        case kUpdateInterdevice: {
            const qsizetype at = find(data.first().toMap().value("Interdevice ID").toString());
            if (at < 0)
                return 255;
            _functions[at] = data.first();
            return 0;
        }
        default:
            return -1;
        }
    }

    void setCalibrationType(qint8 type) override { keep("setCalibrationType", {int(type)}); }
    void initiateCalibration(float version) override { keep("initiateCalibration", {double(version)}); }
    void startNewCalibration(quint8 type) override { keep("startNewCalibration", {int(type)}); }
    void stopNewCalibration(quint8 type, quint8 sensorID) override
    {
        keep("stopNewCalibration", {int(type), int(sensorID)});
    }

    bool dataNeedsMigration() const override { return _needsMigration; }
    void setDataNeedsMigration(bool needsMigration) override { _needsMigration = needsMigration; }
    int addNewProfileWithData(const QVariantList &data) override
    {
        keep("addNewProfileWithData", {data});
        if (_profileStatus == 0)
            _profiles.append(data.value(0));
        return _profileStatus;
    }

    [[nodiscard]] QList<Call> calls() const { return _calls; }
    [[nodiscard]] QList<Call> calls(const QString &name) const
    {
        QList<Call> named;
        for (const Call &call : _calls) {
            if (call.name == name)
                named.append(call);
        }
        return named;
    }
    void clearCalls() { _calls.clear(); }

    QVariantList _functions;
    QVariantList _profiles; // added profiles
    bool _needsMigration = false;
    int _storeStatus = 0;   // inter-device add
    int _profileStatus = 0; // addNewProfileWithData

private:
    void keep(const char *name, const QVariantList &arguments) { _calls.append({QString::fromLatin1(name), arguments}); }
    qsizetype find(const QString &id) const
    {
        for (qsizetype i = 0; i < _functions.size(); ++i) {
            if (_functions.at(i).toMap().value("Interdevice ID").toString() == id)
                return i;
        }
        return -1;
    }

    QList<Call> _calls;
};

#pragma once
// The buttons and sensor of a mouse or keypad: button assignments,
// sensitivity stages and the active stage, the DPI pair, the polling rate,
// the system mouse acceleration, surface calibration and the proximity
// sensor. Answers are decoded into "ProfilesCommandReply". Threads as every
// feature controller (QvFeatureController); the product name is guarded.

#include "engine/manager/QvFeatureController.h"

#include <array>
#include <functional>
#include <mutex>

class QvDeviceButton : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceButton";
    static constexpr char kPlainReplyName[] = "CommandReply";
    static constexpr quint16 kDPIPlatform = 0x2500;
    // The product that keeps the DPI of its active stage on newer platforms.
    static constexpr quint16 kActiveStageDPIProduct = 0x0037;
    static constexpr int kButtonCount = 12;
    static constexpr int kStageSlots = 5;
    static constexpr std::size_t kStageTableSize = 34;
    static constexpr std::size_t kButtonRecordSize = 9;

    // Commands (class byte in the high byte).
    static constexpr quint16 kActiveStageRead = 0x0480;
    static constexpr quint16 kActiveStageWrite = 0x0400;
    static constexpr quint16 kActiveStageDPIWrite = 0x0401;
    static constexpr quint16 kProfileDPIRead = 0x0485;
    static constexpr quint16 kProfileDPIWrite = 0x0405;
    static constexpr quint16 kProfileDPISettingWrite = 0x0B01;
    static constexpr quint16 kStageTableRead = 0x0483;
    static constexpr quint16 kStageTableWrite = 0x0403;
    static constexpr quint16 kPollingRateRead = 0x0085;
    static constexpr quint16 kPollingRateWrite = 0x0005;
    static constexpr quint16 kButtonRead = 0x0280;
    static constexpr quint16 kButtonWrite = 0x0200;
    static constexpr quint16 kCalibrationWrite = 0x040B;
    static constexpr quint16 kCalibrationRead = 0x048B;
    static constexpr quint16 kProximityStateWrite = 0x0B03;
    static constexpr quint16 kProximityThresholdsWrite = 0x0B02;

    // The system acceleration given for "AccelerationOn" off.
    static constexpr double kDefaultAcceleration = 0.6875;

    // Sets the system acceleration of a device; the default one reaches
    // the device object's driver link.
    using AccelerationSink = std::function<void(QvDeviceInterface *device, double acceleration)>;

    // initWithPID:
    QvDeviceButton(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;
    void commandReplyReceived(const qv::Notification &notification) override;

    [[nodiscard]] QString productName() const;
    void setProductName(const QString &name);
    void setAccelerationSink(AccelerationSink sink);

    // Setting keys.
    void AccelerationOn(const QVariant &argument);
    void Acceleration(const QVariant &argument);
    void PollingRate(const QVariant &argument);
    void StageValue(const QVariant &argument);
    void DPIX(const QVariant &argument);
    void DPIY(const QVariant &argument);
    void Buttons(const QVariant &argument);
    void Stages(const QVariant &argument);
    void CalibrationHeight(const QVariant &argument);
    void EnableDisableCalibration(const QVariant &argument);
    void SQUALValue(const QVariant &argument);

    void setMasterAccelOn(qint64 on, QvDeviceInterface *device);
    void setMasterAccel(double value, QvDeviceInterface *device);
    // One button write per key of the assignment dictionary (element 0).
    void setButtons(const QVariantList &arguments, QvDeviceInterface *device, quint16 platform);

    // The system acceleration of an "Acceleration" value.
    [[nodiscard]] static double accelerationFor(double value);
    // 1 for 1000, 2 for 500, 8 for any other rate; and back.
    [[nodiscard]] static quint8 pollingRateCode(qint64 rate);
    [[nodiscard]] static int pollingRateOf(quint8 code);
    // Bytes 2 to 8 of a button record (type, length, data) for an
    // assignment; the legacy product dictionary maps indexes to ids.
    [[nodiscard]] static std::array<quint8, 7> encodeAssignment(const QVariantMap &assignment,
                                                                const QVariantMap &legacy);
    // The assignment of a 9-byte button record.
    [[nodiscard]] static QVariantMap decodeAssignment(std::span<const quint8> record, const QVariantMap &legacy);
    // The 34-byte stage table; stages past the fifth are not sent.
    [[nodiscard]] static QByteArray stageTable(const QVariantList &stages, qint64 activeStage, int classID);

private:
    // "setMasterAccel:toDevice:" with [value, device]; "setProductName:".
    void masterAccelOperation(const QVariant &argument);
    void productNameOperation(const QVariant &argument);
    void writeDPI(const QVariant &argument, const char *directionKey);
    void readProfileDPI(QvDeviceInterface *device, int classID, quint16 platform);
    [[nodiscard]] QVariantMap legacyProductDictionary() const;
    [[nodiscard]] QVariant decode(const CommandRecord &reply, QVariant &profileID) const;

    static const Operation<QvDeviceButton> kOperations[];

    mutable std::mutex _lock;
    QString _productName;
    AccelerationSink _accelerationSink;
};

#pragma once
// The macros a device keeps in its own memory (command class 6, always
// platform 0x2560): count, ids, names, events and storage; adding,
// deleting, naming and writing them. Answers are re-posted for the engine
// core as "MacrosCommandReply" or "CreateVelmoraMacro". Event buffers of a
// data write live in the handle table (QvMacroDataHandles) until the
// write's answer arrives or the controller goes. Threads as every feature
// controller (QvFeatureController).

#include "engine/manager/QvFeatureController.h"

#include <chrono>
#include <functional>

class QvDeviceMacro final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceMacro";
    static constexpr char kMacrosCommandReply[] = "MacrosCommandReply";
    static constexpr char kCreateVelmoraMacro[] = "CreateVelmoraMacro";
    static constexpr quint16 kPlatform = 0x2560;
    static constexpr quint8 kCommandClass = 6;
    static constexpr quint16 kAddMacro = 0x0602;
    static constexpr quint16 kDeleteMacro = 0x0603;
    static constexpr quint16 kSetMacroName = 0x0604;
    static constexpr quint16 kSetMacroData = 0x0605;
    static constexpr quint16 kMacroCount = 0x0680;
    static constexpr quint16 kMacroIDs = 0x0681;
    static constexpr quint16 kMacroName = 0x0684;
    static constexpr quint16 kMacroData = 0x0685;
    static constexpr quint16 kMacroStorage = 0x0686;
    static constexpr qsizetype kNameBlockSize = 44;
    static constexpr qsizetype kMaxNameUnits = 20;
    static constexpr qsizetype kDescriptorSize = 32;
    static constexpr int kMaxMacroIDs = 100;
    static constexpr std::chrono::milliseconds kDeletePause {100};

    // initWithPID:
    QvDeviceMacro(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);
    ~QvDeviceMacro() override;

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;
    void commandReplyReceived(const qv::Notification &notification) override;

    void getMacroCount(QvDeviceInterface *device);
    void getMacroIDs(QvDeviceInterface *device);
    void getMacroStorage(QvDeviceInterface *device);
    void addNewMacro(QvDeviceInterface *device, quint16 macroID);
    void deleteMacro(QvDeviceInterface *device, quint16 macroID);
    void setMacroName(QvDeviceInterface *device, quint16 macroID, const QString &name);
    void getMacroName(QvDeviceInterface *device, quint16 macroID);
    // Sends nothing for a macro without entries.
    void setMacroData(QvDeviceInterface *device, quint16 macroID, const QVariantList &events);
    void getMacroData(QvDeviceInterface *device, quint16 macroID);

    // [0..1] macro id, [2] code units + 1, [3] 0, [4..43] the first 20 units.
    [[nodiscard]] static QByteArray macroNameBlock(quint16 macroID, const QString &name);
    // Handles of data writes whose answer has not arrived.
    [[nodiscard]] std::size_t pendingDataWrites() const;

private:
    void send(QvDeviceInterface *device, quint16 command, QByteArrayView parameters = {});
    void post(const char *name, QVariantMap info) const;
};

#pragma once
// The profiles a device keeps in its own memory (command class 5): count,
// ids, names and the active one; creating, deleting, activating and naming
// them. Answers are decoded into "ProfilesCommandReply" {"ReturnStatus" or
// the answer's keys, "pid", "MessageID"}. Threads as every feature
// controller (QvFeatureController).

#include "engine/manager/QvFeatureController.h"

class QvDeviceProfiles final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceProfiles";
    static constexpr quint8 kCommandClass = 5;
    static constexpr quint16 kNewProfile = 0x0502;
    static constexpr quint16 kDeleteProfile = 0x0503;
    static constexpr quint16 kSetActiveProfile = 0x0504;
    static constexpr quint16 kSetProfileName = 0x0505;
    static constexpr quint16 kNumberOfProfiles = 0x0580;
    static constexpr quint16 kProfileIDList = 0x0581;
    static constexpr quint16 kActiveProfileID = 0x0584;
    static constexpr quint16 kProfileName = 0x0585;
    static constexpr qsizetype kNameBlockSize = 42;
    static constexpr qsizetype kMaxNameUnits = 20;
    static constexpr int kMaxProfileIDs = 79;

    // initWithPID:
    QvDeviceProfiles(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);

    // Answers no setting key ("ProfileID:" and "ProfileName:" do nothing).
    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;
    void commandReplyReceived(const qv::Notification &notification) override;

    void getNumberOfProfilesFromDevice(QvDeviceInterface *device, quint16 platform);
    void getProfileIDListFromDevice(QvDeviceInterface *device, quint16 platform);
    void getActiveProfileIDFromDevice(QvDeviceInterface *device, quint16 platform);
    void getProfileNamesUsingProfileID(int profileID, QvDeviceInterface *device, quint16 platform);
    void setNewProfilesWithProfileID(int profileID, QvDeviceInterface *device, quint16 platform);
    void deleteProfileWithProfileID(int profileID, QvDeviceInterface *device, quint16 platform);
    void setActiveProfileID(int profileID, QvDeviceInterface *device, quint16 platform);
    void setProfileNameOnProfileID(int profileID, const QString &name, QvDeviceInterface *device, quint16 platform);

    // [0] profile id, [1] code units + 1, [2..41] the first 20 UTF-16 units.
    [[nodiscard]] static QByteArray profileNameBlock(int profileID, const QString &name);

private:
    void send(QvDeviceInterface *device, quint16 platform, quint16 command, QByteArrayView parameters = {});
};

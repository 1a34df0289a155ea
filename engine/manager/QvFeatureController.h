#pragma once
// Base of the feature controllers: each turns the setting keys it answers
// into command records for its device and hears the answers under its own
// reply name. A setting-key operation is found by name ("GameMode:") in
// the controller's operation table, so the settings controller can route
// any key to the first controller that answers it. Operations run on the
// thread that applies the settings; replies arrive on the product queue's
// worker. No mutable state beyond creation, so no lock.

#include "engine/core/QvCommandQueueInterface.h"
#include "engine/devices/CommandRecord.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <span>

class QvDeviceInterface;
class QvProfileMacroFacade;

class QvFeatureController
{
public:
    static constexpr quint8 kAttempts = 10;
    static constexpr char kPlatformUsed[] = "Platform Used";
    static constexpr char kCommandDirection[] = "Command Direction";
    // A key without a direction entry.
    static constexpr int kNoDirection = 2;
    static constexpr char kProfilesCommandReply[] = "ProfilesCommandReply";
    static constexpr quint16 kDecodedPlatforms[] = {0x2500, 0x2560, 0x2561, 0x2562, 0x3000};

    virtual ~QvFeatureController();
    QvFeatureController(const QvFeatureController &) = delete;
    QvFeatureController &operator=(const QvFeatureController &) = delete;

    [[nodiscard]] quint16 pid() const { return _pid; }
    [[nodiscard]] const QString &replyName() const { return _replyName; }

    // Whether the controller has the operation (a key followed by ":").
    [[nodiscard]] virtual bool respondsToOperation(const QString &operation) const = 0;
    // Runs the operation with its argument (an array, or nothing); false when
    // the controller has no such operation.
    virtual bool performOperation(const QString &operation, const QVariant &argument) = 0;

    // "Platform Used" of the command directions; the fallback when missing.
    [[nodiscard]] quint16 getPlatform(const QVariant &commandDirections) const;
    // "Command Direction" -> key as an integer; 2 when anything is missing.
    [[nodiscard]] static int getDirectionOf(const QString &key, const QVariant &commandDirections);

    virtual void commandReplyReceived(const qv::Notification &notification);

protected:
    // A setting-key operation's standard array [value, device, read flag,
    // command directions, class id]; nothing when it is not one.
    struct SettingCall
    {
        QVariant value;
        QvDeviceInterface *device = nullptr;
        bool read = false;
        QVariant commandDirections;
        int classID = 0;
    };
    [[nodiscard]] static std::optional<SettingCall> settingCall(const QVariant &argument);

    // The equaliser preset chosen by name: the default profile's "EQList"
    // entry of that name, or for "Custom" the active profile's custom
    // "EQValueList" entry. Nothing when a profile or the preset is missing.
    [[nodiscard]] static std::optional<QVariantMap> selectedEQPreset(QvProfileMacroFacade &profiles,
                                                                     const QString &name);

    // An operation of a controller's table.
    template <class Controller>
    struct Operation
    {
        const char *name;
        void (Controller::*method)(const QVariant &argument);
    };
    template <class Controller, std::size_t N>
    [[nodiscard]] static const Operation<Controller> *findOperation(const Operation<Controller> (&table)[N],
                                                                    const QString &operation)
    {
        for (const Operation<Controller> &entry : table) {
            if (operation == QLatin1String(entry.name))
                return &entry;
        }
        return nullptr;
    }

    // An answer worth decoding: the notification's record when it is for
    // this product, succeeded and comes from a platform whose answers the
    // controllers read (0x2500, 0x2560, 0x2561, 0x2562, 0x3000).
    [[nodiscard]] std::optional<CommandRecord> decodableReply(const qv::Notification &notification) const;
    // Posts a decoded answer as "ProfilesCommandReply" {"ReturnDictionary",
    // "pid", "MessageID": the command code, and "ProfileID" when given}.
    static void postDecodedReply(const QVariant &returnDictionary, quint16 pid, quint16 command,
                                 const QVariant &profileID = {});

    // initWithPID: observes the reply name on the default centre.
    QvFeatureController(quint16 pid, QString replyName, quint16 defaultPlatform,
                        std::shared_ptr<QvCommandQueueInterface> commandQueue);

    // A zeroed record with platform, class, command, 10 attempts, the reply
    // name and the parameters (their count as length unless given).
    [[nodiscard]] CommandRecord buildCommand(quint16 platform, quint8 commandClass, quint16 command,
                                             QByteArrayView parameters = {}) const;
    void queue(QvDeviceInterface *device, const CommandRecord &record) const;

private:
    const quint16 _pid;
    const QString _replyName;
    const quint16 _defaultPlatform;
    std::shared_ptr<QvCommandQueueInterface> _commandQueue;
    qv::ObserverId _replyObserver = 0;
};

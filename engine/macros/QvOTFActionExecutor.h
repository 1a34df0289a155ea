#pragma once
// Carries out what the HID driver reports back to a device's key-assignment
// runtime: special keys, profile switches, sensitivity stages, keymaps, the
// clutch, launches, inter-device functions, device events, raw keys and the
// synthetic key, media, button, scroll and shortcut events it asks for. Also
// switches profiles when an application linked to one becomes active.
//
// Owned by the runtime (QvOTFProcessor), whose state it reads and changes
// under the runtime's lock; device calls and posts run outside that lock.
// Messages arrive on the driver-communication thread, one at a time;
// applicationBecomeActive runs on the main thread.

#include "engine/macros/QvEventPost.h"
#include "engine/macros/QvSystemShortcutsUtil.h"
#include "platform/input/DesktopLauncher.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <optional>

class QvOTFActionDevice;
class QvOTFActionEvent;
class QvOTFProcessor;

class QvOTFActionExecutor
{
public:
    static constexpr char kRawHidKeyNotification[] = "RawHidKeyNotification";
    // The message header in front of the driver's message.
    static constexpr qsizetype kMessageHeaderLength = 24;
    static constexpr qsizetype kLongestWebAddress = 2048;

    // With the synthetic input device of the process, the desktop's
    // shortcuts and the desktop's launcher.
    explicit QvOTFActionExecutor(QvOTFProcessor &processor);
    ~QvOTFActionExecutor();
    QvOTFActionExecutor(const QvOTFActionExecutor &) = delete;
    QvOTFActionExecutor &operator=(const QvOTFActionExecutor &) = delete;

    // The device calls; without one, the runtime's device when it offers
    // them, else none.
    void setActionDevice(std::unique_ptr<QvOTFActionDevice> device);
    // Set before messages arrive.
    void setEventPost(std::unique_ptr<QvEventPost> eventPost);
    void setShortcutUtil(std::unique_ptr<QvSystemShortcutsUtil> shortcutUtil);
    void setLauncher(std::shared_ptr<qv::input::DesktopLauncher> launcher);
    [[nodiscard]] QvEventPost *eventPost() const { return _eventPost.get(); }
    [[nodiscard]] QvSystemShortcutsUtil *shortcutUtil() const { return _shortcutUtil.get(); }

    // The message as received (header first); short messages are ignored.
    void handleMapping(QByteArrayView message);
    // The application that became active, by its identifier.
    void applicationBecomeActive(const QString &bundleIdentifier);

    // The address a launch entry's text opens: "http://" in front of text
    // without a scheme; only http and https addresses with a host.
    [[nodiscard]] static std::optional<QUrl> webAddressOf(const QVariant &text);
    // Tests: no on-the-fly assignment key press is waiting.
    static void forgetOTFAssignmentKey();

private:
    using Event = QvOTFActionEvent;

    [[nodiscard]] QvOTFActionDevice *actionDevice() const;
    void handleNotify(qint32 id);
    void handleMappingEvent(const Event &event);
    void mouseAction(const Event &event);
    void profileSwitch(const Event &event);
    void stage(const Event &event);
    void launch(const Event &event);
    void keymap(const Event &event);
    void otfAssignmentKey(const Event &event);
    void clutch(const Event &event);
    void interDevice(const Event &event);
    void deviceEvent(const Event &event);
    void rawKey(const Event &event);

    [[nodiscard]] std::optional<QVariantMap> nextProfile() const;
    void switchToProfile(const QVariantMap &profile);
    // The settings of the device's updated profile, for a profile the
    // runtime holds (which takes the updated profile).
    void sendSettingsUpdate(std::initializer_list<const char *> keys, bool deviceOnly = false);
    void sendUpdate(const QVariant &profileID, const QVariantMap &settings, bool deviceOnly = false);

    QvOTFProcessor &_processor;
    std::unique_ptr<QvOTFActionDevice> _actionDevice;
    std::unique_ptr<QvEventPost> _eventPost;
    std::unique_ptr<QvSystemShortcutsUtil> _shortcutUtil;
    std::shared_ptr<qv::input::DesktopLauncher> _launcher;
    // Lets the delayed macro-LED reset know the executor is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

#pragma once
// The key strokes of the eleven system actions that assignments can ask for
// by slot: a default for each slot, replaced for four slots by the user's own
// shortcut from the desktop's preferences. Executing a slot posts its key
// through the event poster. The table is rebuilt a few seconds after the
// preferences change (watched on the thread that starts listening, which
// needs an event loop); executing runs on the driver-communication thread.
// The table is swapped whole under a lock.

#include "platform/input/ShortcutPreferences.h"

#include <QMap>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

class QFileSystemWatcher;
class QTimer;
class QvEventPost;

class QvSystemShortcutsUtil
{
public:
    static constexpr char kModifier[] = "modifier";
    static constexpr char kKeycode[] = "keycode";
    static constexpr auto kRebuildLatency = std::chrono::milliseconds(3000);

    // Over the desktop's own preferences.
    QvSystemShortcutsUtil();
    // The latency is how long after a change the table is rebuilt.
    explicit QvSystemShortcutsUtil(std::shared_ptr<qv::input::ShortcutPreferences> preferences,
                                   std::chrono::milliseconds latency = kRebuildLatency);
    ~QvSystemShortcutsUtil();
    QvSystemShortcutsUtil(const QvSystemShortcutsUtil &) = delete;
    QvSystemShortcutsUtil &operator=(const QvSystemShortcutsUtil &) = delete;

    // Not owned; may be null.
    void setEventPost(QvEventPost *eventPost);
    void populateShortcuts();
    // The slot of a hot-key id: 28 gives 5, 36 gives 6, 79 gives 9, 81
    // gives 10, every other id 0.
    [[nodiscard]] static int getShortcutEngineConstant(qint64 hotKeyId);
    void listenForChanges();
    void stopListening();
    [[nodiscard]] bool isListening() const;
    void executeShortcut(quint8 slot, bool down);

    // Slot -> {"modifier", "keycode"}; nothing before the first build.
    [[nodiscard]] std::optional<QMap<int, QVariantMap>> shortcuts() const;

private:
    std::shared_ptr<qv::input::ShortcutPreferences> _preferences;
    std::chrono::milliseconds _latency;
    mutable std::mutex _lock;
    QvEventPost *_eventpost = nullptr;           // not owned
    std::optional<QMap<int, QVariantMap>> _shortcuts;
    std::unique_ptr<QFileSystemWatcher> _fileStream;
    std::unique_ptr<QTimer> _rebuildTimer;
};

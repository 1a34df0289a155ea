#pragma once
// The lighting compositor of one device. It keeps the lighting layers it is
// given, turns every enabled key group of the shown layers into one effect
// object, runs a drift-corrected 40 ms frame timer that composes one frame a
// tick from the effects' frames (top layer first, each key from the topmost
// effect that gives it) and hands the frame composed on the previous tick to
// its frame output. Key presses the device reports go to the effect of the
// topmost layer covering the key.
//
// Threads: the refresh queue runs the ticks and every read or change of what
// is shown; the remap queue rebuilds the effect table and touches the shown
// state only through synchronous blocks on the refresh queue. Public calls
// come from the device manager's threads and key presses from the device's
// key-event thread.

#include "engine/devices/QvDeviceHidDriverProtocol.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "engine/lighting/QvPrismelFrame.h"
#include "engine/lighting/QvPrismelFrameManager.h"
#include "engine/lighting/QvPrismelKeyPositionTable.h"
#include "engine/lighting/QvPrismelLightingDevice.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/SerialQueue.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

class QvPrismelDeviceManagerInterface;

class QvPrismelEffectsManager final : public QvDeviceHidDriverProtocol
{
    struct Passkey
    {
    };

public:
    using EffectPointer = std::shared_ptr<QvPrismelEffect>;
    // Group id text -> effect of one layer.
    using LayerEffects = QMap<QString, EffectPointer>;
    // Layer uuid -> its effects.
    using EffectTable = QMap<QString, LayerEffects>;
    // Key number -> effect of the topmost layer covering the key.
    using KeyEffectMap = std::unordered_map<qint64, EffectPointer>;

    static constexpr quint64 refreshRate = 40; // ms
    static constexpr double refreshTolerance = 10; // ms
    // Longest stopEffects waits for the frame being sent.
    static constexpr std::chrono::milliseconds stopWaitLimit{2000};

    // Nothing for a missing device. The device manager (may be null: a
    // 6 x 22 matrix without lighting transition) must outlive the compositor.
    // Becomes the device's receiver of key presses until destroyed.
    [[nodiscard]] static std::unique_ptr<QvPrismelEffectsManager>
    initWithDevice(std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                   const QvPrismelDeviceManagerInterface *deviceManager);
    QvPrismelEffectsManager(Passkey, std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                            const QvPrismelDeviceManagerInterface *deviceManager);
    ~QvPrismelEffectsManager() override;
    QvPrismelEffectsManager(const QvPrismelEffectsManager &) = delete;
    QvPrismelEffectsManager &operator=(const QvPrismelEffectsManager &) = delete;

    // Preset patterns in the product property list's form; empty: nothing.
    void setPresetPatterns(const QVariantMap &patterns);
    // The layout code picks the key position table; a new code also remaps
    // the effects.
    void setKeyboardLayout(quint8 layout);
    quint8 keyboardLayout() const { return _keyboardLayout.load(); }

    // Layer intake; nothing shows differently until the next remap.
    void setLayerSettings(const QVariantMap &layer, const QString &uuid);
    void setMultipleLayerSettings(const QVariantList &layers);
    QVariantList getLayerSettings() const;

    // The layer order (index 0 on top); queues the remap and returns.
    void setLayers(const QStringList &uuids);
    // Queues the clean-up and the remap; nullopt re-applies the current order.
    void remapEffects(const std::optional<QStringList> &uuids);

    void startEffects();
    // Returns when the timer has stopped and the frame output is idle, or the
    // frame being sent has taken longer than stopWaitLimit.
    void stopEffects();
    // Blanks the device's frame.
    void flush();
    bool effectRunning() const;
    void removeCachedItems();
    void informToAllEffectsToCleanUp();
    bool isRippleEffect() const;

    // From the device's key-event thread.
    void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) override;

    // A new effect object of the effect name; null for any other text.
    static EffectPointer createEffectObject(const QString &effectName);
    // Layer keys by "groupid"; keys without one are dropped.
    static QMap<qint64, QVariantList> getKeyGroupings(const QVariantList &layerKeys);
    // The delay of the next tick after a tick that came elapsedMs after the
    // previous one, with the current delay.
    static quint64 adjustedRefreshRate(quint64 current, double elapsedMs);

    // The timer, on the refresh queue.
    void startRefresh();
    void refreshEffects();
    // Composes the frame of the next tick into the pending frame (on the
    // refresh queue, or anywhere while the timer is stopped).
    void prepareNextFrame();

    // The effect that gets the presses of the key; null when none.
    EffectPointer effectForKey(qint64 keyNumber) const;
    // Waits until the remap queue, the refresh queue and the frame output
    // have no due work (ticks not yet due do not count).
    void waitUntilIdle();
    QvPrismelFrameManager &frameManager() const { return *_frameManager; }

private:

    static QVariantMap heldLayer(const QVariantMap &layer);
    void storeLayer(const QVariantMap &layer, const QString &uuid);
    void tick(quint64 generation);
    void remap(const std::optional<QStringList> &uuids);
    void configureEffect(QvPrismelEffect &effect, const QVariantMap &settings, bool enabled, bool restart) const;
    void prepareNewEffect(QvPrismelEffect &effect, const QVariantMap &presetPatterns) const;
    std::shared_ptr<const KeyEffectMap> keyEffectMap() const;
    std::shared_ptr<const QvPrismelKeyPositionTable> keyPositionTable() const;

    const QvPrismelDeviceManagerInterface *_deviceManager;
    const bool _productSupportsLightingTransition;

    // Refresh-queue state.
    QStringList _layers;
    QMap<QString, QVariantMap> _layerSettings;
    EffectTable _effects;
    std::unique_ptr<QvPrismelFrameManager> _frameManager;
    std::shared_ptr<QvPrismelLightingDevice> _device;
    // The covered-key set, in rising key-number order.
    std::vector<qint64> _keysaffected;
    // Composition scratch, one slot per covered key (refresh queue only).
    std::vector<std::optional<QvPrismelFrameEntry>> _composedEntries;
    QVariantMap _presetPatterns;
    bool _startRefresh = false;
    quint64 _adjustedRefreshRate = refreshRate;
    qint32 _pendingRefreshes = 0;
    // Ticks carry the generation they were scheduled in; stopping starts a
    // new one, so ticks still scheduled end without waiting for them.
    quint64 _tickGeneration = 0;
    std::optional<Clock::TimePoint> _timestamp;
    QVariantList _tmpLayerSettings;
    QVariantMap _tmpSingleLayerSettings;

    std::atomic<quint8> _keyboardLayout{1};
    std::atomic<bool> isCustomEffect{false};

    std::mutex _frameLock; // guards _frameToPush
    std::optional<QvPrismelFrame> _frameToPush;

    // The tables read on the key-press thread, replaced as a whole.
    mutable std::mutex _keyTablesLock;
    std::shared_ptr<const QvPrismelKeyPositionTable> _hidmatrixlayout;
    std::shared_ptr<const KeyEffectMap> _hideffectmap;

    // Last: the remap queue stops first (it uses the refresh queue), then the
    // refresh queue, before the state their work uses goes.
    mutable SerialQueue _effectRefreshQueue;
    SerialQueue _remapQueue;
};

} // namespace qv

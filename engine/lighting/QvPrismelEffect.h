#pragma once
// Base of the lighting effects. The compositor talks to every effect object
// through these operations only: it gives the object its matrix size, device
// type, preset patterns, keyboard layout and effect settings ({"layerKeys",
// "settings"}), starts and stops it, asks for the current frame and advances
// it once per tick, and passes it the key presses of the keys it covers.
// Each operation has a neutral default here.
//
// Calls come from the compositor's queues and from the key-press thread.
// The properties are guarded by the object's own lock (_lock); effects that
// compute frames do so on a private serial queue of their own and guard the
// frame state with the same lock.

#include "engine/lighting/QvPrismelFrame.h"
#include "engine/lighting/QvPrismelRandomSource.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class QvPrismelEffect
{
public:
    QvPrismelEffect();
    virtual ~QvPrismelEffect();
    QvPrismelEffect(const QvPrismelEffect &) = delete;
    QvPrismelEffect &operator=(const QvPrismelEffect &) = delete;

    virtual void keyPressEventAtRow(qint32 row, qint32 column, bool keydown);
    // Answer whether the effect took the request; the base does nothing and
    // answers false.
    virtual bool startEffect();
    virtual bool stopEffect();
    // Base: the current frame + 1, or 0 when that is not below _numberOfFrames.
    virtual void nextFrame();
    // Base: no frame.
    virtual std::optional<QvPrismelFrame> getFrame();

    // nullopt stands for no settings.
    virtual std::optional<QVariantMap> effectSettings() const;
    virtual void setEffectSettings(const std::optional<QVariantMap> &settings);

    std::vector<QvPrismelFrame> effectFrames() const;
    void setEffectFrames(std::vector<QvPrismelFrame> frames);
    // Preset patterns in the form effects look them up (see
    // QvPrismelPresetPatterns).
    QVariantMap presetPatterns() const;
    void setPresetPatterns(const QVariantMap &patterns);
    quint8 layout() const;
    virtual void setLayout(quint8 layout);
    bool enabled() const;
    void setEnabled(bool enabled);
    // Matrix sizes are kept within what the key matrices hold (7 x 23).
    qint64 matrixMaxRows() const;
    void setMatrixMaxRows(qint64 rows);
    qint64 matrixMaxColumns() const;
    void setMatrixMaxColumns(qint64 columns);
    QString deviceType() const;
    void setDeviceType(const QString &deviceType);

    // The optional clean-up the compositor sends before new settings and when
    // effects stop, to the effects that have it.
    virtual bool hasClearAllFrames() const { return false; }
    virtual void clearAllFrames() {}

    // 0 stopped, 1 running.
    qint32 status() const;
    quint32 currentFrame() const;

    // The random source of this object; the current one unless set.
    void setRandomSource(std::shared_ptr<QvPrismelRandomSource> source);
    QvPrismelRandomSource &randomSource() const;

    // Identifies the object in queue labels.
    QString description() const;

protected:
    // Positions of the layer keys of effect settings that have "row" and
    // "column", in the order given.
    static std::vector<QvPrismelKeyPosition> keyPositions(const QVariantMap &effectSettings);
    // The "settings" dictionary of effect settings.
    static QVariantMap groupSettings(const QVariantMap &effectSettings);

    // Run state of effects that play _effectFrames; each takes _lock.
    // Starting from stopped and stopping when running go back to frame 0.
    void markRunning();
    void markStopped();
    // The next of _effectFrames, after the last the first again.
    void advanceEffectFrame();
    // The current one of _effectFrames; nullopt past the end.
    std::optional<QvPrismelFrame> currentEffectFrame() const;

    mutable std::recursive_mutex _lock;

    std::optional<QVariantMap> _effectSettings;
    std::vector<QvPrismelFrame> _effectFrames;
    QVariantMap _presetPatterns;
    quint32 _numberOfFrames = 0;
    quint32 _currentFrame = 0;
    quint8 _layout = 1;
    bool _enabled = false;
    qint32 _status = 0;
    QString _deviceType;
    qint64 _matrixMaxRows = 0;
    qint64 _matrixMaxColumns = 0;

private:
    std::shared_ptr<QvPrismelRandomSource> _randomSource;
};

} // namespace qv

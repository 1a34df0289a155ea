#pragma once
// What the device manager and its settings controller use of the device's
// lighting compositor. QvPrismelCompositor serves it with the lighting
// engine's compositor; tests use a recording one. Thread-safe.

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QvLightingCompositor
{
public:
    virtual ~QvLightingCompositor() = default;

    virtual void setPresetPatterns(const QVariantMap &patterns) = 0;
    virtual void startEffects() = 0;
    virtual void stopEffects() = 0;
    [[nodiscard]] virtual bool effectRunning() const = 0;
    virtual void flush() = 0;
    [[nodiscard]] virtual QVariantList getLayerSettings() const = 0;
    virtual void setMultipleLayerSettings(const QVariantList &layers) = 0;
    virtual void setLayers(const QStringList &uuids) = 0;
    // One layer's settings under its uuid; nothing by default.
    virtual void setLayerSettings(const QVariantMap &layer, const QString &uuid)
    {
        Q_UNUSED(layer);
        Q_UNUSED(uuid);
    }
    // The keyboard layout byte, which picks the key position table; nothing
    // by default.
    virtual void setKeyboardLayout(quint8 layout) { Q_UNUSED(layout); }
};

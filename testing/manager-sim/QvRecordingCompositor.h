#pragma once
// A lighting compositor that writes down every call and keeps the layer
// settings and running state the manager gives it.

#include "engine/manager/QvLightingCompositor.h"

#include <QStringList>

#include <mutex>

class QvRecordingCompositor final : public QvLightingCompositor
{
public:
    void setPresetPatterns(const QVariantMap &patterns) override { record(QStringLiteral("setPresetPatterns")); _patterns = patterns; }
    void startEffects() override { record(QStringLiteral("startEffects")); _running = true; }
    void stopEffects() override { record(QStringLiteral("stopEffects")); _running = false; }
    bool effectRunning() const override { return _running; }
    void flush() override { record(QStringLiteral("flush")); }
    QVariantList getLayerSettings() const override { return _layerSettings; }
    void setMultipleLayerSettings(const QVariantList &layers) override
    {
        record(QStringLiteral("setMultipleLayerSettings"));
        _layerSettings = layers;
    }
    void setLayers(const QStringList &uuids) override { record(QStringLiteral("setLayers:") + uuids.join(u',')); }
    void setLayerSettings(const QVariantMap &layer, const QString &uuid) override
    {
        record(QStringLiteral("setLayerSettings:") + uuid);
        std::lock_guard guard(_lock);
        _layersByUUID.insert(uuid, layer);
    }

    void setKeyboardLayout(quint8 layout) override { record(QStringLiteral("setKeyboardLayout:%1").arg(layout)); }

    QStringList calls() const
    {
        std::lock_guard guard(_lock);
        return _calls;
    }
    void clear()
    {
        std::lock_guard guard(_lock);
        _calls.clear();
    }
    QVariantMap _patterns;
    bool _running = false;
    QVariantList _layerSettings;
    QVariantMap _layersByUUID;

private:
    void record(const QString &call)
    {
        std::lock_guard guard(_lock);
        _calls.append(call);
    }
    mutable std::mutex _lock;
    QStringList _calls;
};

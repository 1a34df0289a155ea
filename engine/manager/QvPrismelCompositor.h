#pragma once
// The lighting engine's compositor as the device manager uses it.

#include "engine/manager/QvLightingCompositor.h"

#include <memory>

class QvDevice;

namespace qv {
class QvPrismelDeviceManagerInterface;
class QvPrismelEffectsManager;
}

class QvPrismelCompositor final : public QvLightingCompositor
{
public:
    // initWithDevice:andPlatform: nothing for a missing device. The manager
    // must outlive the compositor.
    [[nodiscard]] static std::unique_ptr<QvPrismelCompositor>
    initWithDevice(std::shared_ptr<QvDevice> device, quint16 platform,
                   const qv::QvPrismelDeviceManagerInterface *manager);
    ~QvPrismelCompositor() override;

    void setPresetPatterns(const QVariantMap &patterns) override;
    void startEffects() override;
    void stopEffects() override;
    bool effectRunning() const override;
    void flush() override;
    QVariantList getLayerSettings() const override;
    void setMultipleLayerSettings(const QVariantList &layers) override;
    void setLayers(const QStringList &uuids) override;
    void setLayerSettings(const QVariantMap &layer, const QString &uuid) override;
    void setKeyboardLayout(quint8 layout) override;

private:
    explicit QvPrismelCompositor(std::unique_ptr<qv::QvPrismelEffectsManager> compositor);
    std::unique_ptr<qv::QvPrismelEffectsManager> _compositor;
};

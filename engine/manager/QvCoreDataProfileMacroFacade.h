#pragma once
// The profile and macro facade over the engine's storage bridge: the
// device's own storage facade (named after the product) for settings,
// profiles and layers, and the device-less one for the user's macros.
// Threads as QvCoreDataDevice.

#include "engine/manager/QvProfileMacroFacade.h"

#include <memory>

namespace qv {
class QvCoreDataDevice;
}

class QvCoreDataProfileMacroFacade final : public QvProfileMacroFacade
{
public:
    // initWithDefaultSettings: the product's "Default Settings", its name,
    // product id, the maker's vendor id; nothing when the store cannot be
    // reached.
    [[nodiscard]] static std::unique_ptr<QvCoreDataProfileMacroFacade>
    initWithDefaultSettings(const QVariantMap &defaultSettings, const QString &productName, quint16 pid,
                            quint16 vid);
    ~QvCoreDataProfileMacroFacade() override;

    void setDelegate(qv::QvCoreDataDeviceProtocol *delegate) override;
    QVariantMap getProductInfoSettings() override;
    QVariant getActiveProfileUUID() override;
    QVariant getActiveProfileSettings() override;
    QVariant rgbLayersFromProfile(const QString &profileID) override;
    int deleteRGBLayerWithId(const QString &layerID, const QString &profileID) override;
    QVariant getDefaultProfileSettings() override;
    int updateSettingsWithData(const QVariantList &data) override;

private:
    QvCoreDataProfileMacroFacade(std::unique_ptr<qv::QvCoreDataDevice> device,
                                 std::unique_ptr<qv::QvCoreDataDevice> macros);

    std::unique_ptr<qv::QvCoreDataDevice> _device;
    std::unique_ptr<qv::QvCoreDataDevice> _macros;
};

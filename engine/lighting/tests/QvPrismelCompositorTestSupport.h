#pragma once
// A compositor on a recording device and a manual clock, the layer
// dictionaries its tests hand in, and the frames read back from the class-3
// commands the device took.

#include "engine/lighting/QvPrismelEffectsManager.h"
#include "engine/lighting/tests/QvPrismelTestSupport.h"
#include "testing/lighting-fakes/QvFakePrismelDeviceManager.h"
#include "testing/lighting-fakes/QvFakePrismelLightingDevice.h"

#include "platform/foundation/Clock.h"

#include <QList>

#include <chrono>
#include <vector>

namespace qv::prismeltest {

// A layer of one key group "0".
inline QVariantMap layerOf(const QString &uuid, const QString &effect,
                           std::initializer_list<std::pair<int, int>> positions, const QVariantMap &groupSettings = {},
                           int enabled = 1)
{
    QVariantMap keys;
    for (const QVariant &key : keysOf(positions)) {
        const QVariantMap k = key.toMap();
        keys.insert(QString::number(k.value("row").toInt() * 100 + k.value("column").toInt()), k);
    }
    return {{"uuid", uuid},
            {"effect", effect},
            {"enabled", enabled},
            {"layerKeys", keys},
            {"groups", QVariantMap{{"0", groupSettings}}}};
}

inline QVariantMap staticIn(int r, int g, int b)
{
    return {{"colors", QVariantList{colour(r, g, b)}}};
}

struct Compositor
{
    ManualClock clock;
    ScopedClock scoped{clock};
    QvFakePrismelDeviceManager manager;
    std::shared_ptr<QvFakePrismelLightingDevice> device;
    std::unique_ptr<QvPrismelEffectsManager> lighting;

    explicit Compositor(quint16 platform = 0x2500, quint16 productID = 0x0200)
        : manager({}, platform)
        , device(std::make_shared<QvFakePrismelLightingDevice>(productID))
        , lighting(QvPrismelEffectsManager::initWithDevice(device, platform, &manager))
    {
    }

    // Shows the layers in the given order (top first) and starts the timer.
    void show(const QList<QVariantMap> &layers, bool start = true)
    {
        QStringList order;
        for (const QVariantMap &layer : layers) {
            lighting->setLayerSettings(layer, layer.value("uuid").toString());
            order.append(layer.value("uuid").toString());
        }
        lighting->setLayers(order);
        if (start)
            lighting->startEffects();
        lighting->waitUntilIdle();
        device->clearCommands();
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            clock.advance(std::chrono::milliseconds(QvPrismelEffectsManager::refreshRate));
            lighting->waitUntilIdle();
        }
    }

    // The frames the device was sent since the last call: key number ->
    // colour of every key that is not black.
    std::vector<Sent> takeFrames()
    {
        std::vector<Sent> frames;
        Sent current;
        for (const QvFakePrismelLightingDevice::Command &c : device->commands()) {
            const QByteArray &p = c.parameters;
            if (c.commandID == 0x030B) {
                for (int column = 0; column < 22; ++column) {
                    const Rgb rgb{quint8(p[4 + column]), quint8(p[26 + column]), quint8(p[48 + column])};
                    if (rgb != Rgb{0, 0, 0})
                        current[quint8(p[1]) * 100 + column] = rgb;
                }
            } else if (c.commandID == 0x030A && p[0] == 0x05) {
                frames.push_back(current);
                current.clear();
            }
        }
        device->clearCommands();
        return frames;
    }
};

} // namespace qv::prismeltest

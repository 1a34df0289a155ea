#include "engine/manager/QvPrismelCompositor.h"

#include "engine/devices/QvDevice.h"
#include "engine/lighting/QvPrismelEffectsManager.h"
#include "engine/lighting/devicelink/QvPrismelDeviceLink.h"

std::unique_ptr<QvPrismelCompositor> QvPrismelCompositor::initWithDevice(
    std::shared_ptr<QvDevice> device, quint16 platform, const qv::QvPrismelDeviceManagerInterface *manager)
{
    if (!device)
        return nullptr;
    auto compositor = qv::QvPrismelEffectsManager::initWithDevice(
        std::make_shared<qv::QvPrismelDeviceLink>(std::move(device)), platform, manager);
    if (!compositor)
        return nullptr;
    return std::unique_ptr<QvPrismelCompositor>(new QvPrismelCompositor(std::move(compositor)));
}

QvPrismelCompositor::QvPrismelCompositor(std::unique_ptr<qv::QvPrismelEffectsManager> compositor)
    : _compositor(std::move(compositor))
{
}

QvPrismelCompositor::~QvPrismelCompositor() = default;

void QvPrismelCompositor::setPresetPatterns(const QVariantMap &patterns) { _compositor->setPresetPatterns(patterns); }
void QvPrismelCompositor::startEffects() { _compositor->startEffects(); }
void QvPrismelCompositor::stopEffects() { _compositor->stopEffects(); }
bool QvPrismelCompositor::effectRunning() const { return _compositor->effectRunning(); }
void QvPrismelCompositor::flush() { _compositor->flush(); }
QVariantList QvPrismelCompositor::getLayerSettings() const { return _compositor->getLayerSettings(); }
void QvPrismelCompositor::setMultipleLayerSettings(const QVariantList &layers)
{
    _compositor->setMultipleLayerSettings(layers);
}
void QvPrismelCompositor::setLayers(const QStringList &uuids) { _compositor->setLayers(uuids); }

void QvPrismelCompositor::setLayerSettings(const QVariantMap &layer, const QString &uuid)
{
    _compositor->setLayerSettings(layer, uuid);
}

void QvPrismelCompositor::setKeyboardLayout(quint8 layout)
{
    _compositor->setKeyboardLayout(layout);
}

#pragma once
// One settings application of QvDeviceSettingsController: the device, the
// settings, their groups and what was already handled. Private to the
// controller's sources.

#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"

struct QvDeviceSettingsController::Application
{
    QvDeviceInterface *device = nullptr;
    QVariantMap settings;
    QVariantMap directions;
    quint16 platform = 0;
    int classID = 0;
    QVariantMap sensitivity; // DPI and the link flags
    QVariantMap lighting;    // lighting keys
    QVariantMap remaining;   // every other key
    bool dpiHandled = false;
    QVariantList autoSyncEffects;

    [[nodiscard]] QVariantList standard(const QVariant &value) const
    {
        return QvSettingArguments::standard(value, device, directions, classID);
    }
};

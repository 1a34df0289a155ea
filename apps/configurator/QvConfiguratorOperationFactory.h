#pragma once
// Makes the reply operation of an engine message id (the id table below),
// and the operations the plug-in interface builds itself for notices of
// the application. Stateless; any thread.

#include "apps/configurator/QvConfiguratorOperation.h"

#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QvConfiguratorOperationDelegate;

class QvConfiguratorOperationFactory
{
public:
    // Operations whose data comes from the application, not the engine.
    enum class Direct {
        DeviceIsDisconnected,
        AddOnStatus,
        GetInterDeviceSupportListOfAllPlugins,
        GetQuorvikMatList,
        GetImportDeviceList,
        ImportStatus,
        ShowImportNotification,
        GetDeviceEdition,
    };

    // Nothing for a command that is not a number or an id without an
    // operation (the message is then dropped).
    [[nodiscard]] static std::unique_ptr<QvConfiguratorOperation>
    allocOperationWithCommand(const QVariant &command, const QVariantMap &data,
                              QvConfiguratorOperationDelegate *delegate, const QVariant &param1 = {});
    [[nodiscard]] static std::unique_ptr<QvConfiguratorOperation>
    directOperation(Direct which, const QVariantMap &data, QvConfiguratorOperationDelegate *delegate);

    // The kind for an engine message id, when the table lists it.
    [[nodiscard]] static std::optional<QvConfiguratorOperation::Kind> kindForMessageId(qint64 messageId);
};

#pragma once
// The engine delegate's neighbours: what creates device managers, the
// command queue, the macro event parser, the updater check and the
// computer's model identifier. The program uses production(); tests put
// recording fakes in their place. A missing neighbour is skipped.

#include "engine/core/QvCommandQueueInterface.h"
#include "engine/core/QvEventParserInterface.h"
#include "engine/core/QvUpdaterInterface.h"
#include "engine/manager/QvDeviceManager.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <string_view>

struct QvCoreEngineServices
{
    QvDeviceManager::Factory deviceManagerFactory;
    std::shared_ptr<QvCommandQueueInterface> commandQueue;
    std::shared_ptr<QvEventParserInterface> eventParser;
    std::shared_ptr<QvUpdaterInterface> updater;
    // The model identifier of this computer (QvSystemInfoUtility).
    std::function<QString()> modelIdentifier;
    // Told of every dispatched request just before its handler runs.
    std::function<void(qint32 messageId, std::string_view handler, const QVariantMap &request)> dispatchObserver;

    // The engine program's own: the session-bus updater check and the
    // system information; device managers, command queues and the event
    // parser join as they are built.
    [[nodiscard]] static QvCoreEngineServices production();
};

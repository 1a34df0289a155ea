// Handlers that arrive with the device manager and the features behind
// them. Until then a request reaches its handler and gets no answer, as a
// request for a product without a device manager does; each group moves to
// a file of its own when it is written.
#include "engine/core/QvCoreEngineAppDelegate.h"

#define QV_PENDING_HANDLER(name) \
    void QvCoreEngineAppDelegate::name(const QVariantMap &request) { Q_UNUSED(request); }

#undef QV_PENDING_HANDLER

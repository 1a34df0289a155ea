#pragma once
// What the product update window asks of its owner (the login window's
// controller). Main thread.
#include <QVariantMap>

namespace qv::updater {

class QvProductUpdaterDelegate
{
public:
    virtual ~QvProductUpdaterDelegate() = default;

    virtual void switchView(int view) = 0;
    // Action 17: relaunch the updater.
    virtual void actionFromController(int action, const QVariantMap &data) = 0;
};

} // namespace qv::updater

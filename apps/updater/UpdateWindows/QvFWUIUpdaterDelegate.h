#pragma once
// What the firmware update window asks of its owner (the login window's
// controller). Main thread.
#include <QVariantMap>

namespace qv::updater {

class QvFWUIUpdaterDelegate
{
public:
    virtual ~QvFWUIUpdaterDelegate() = default;

    virtual void switchView(int view) = 0;
    // Action 21: go on with the next selected update.
    virtual void actionFromController(int action, const QVariantMap &data) = 0;
};

} // namespace qv::updater

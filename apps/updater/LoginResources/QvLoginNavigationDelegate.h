#pragma once
// What the login window controller asks of the application delegate: the UI
// actions, the window's close button and bringing the login window forward.
// Not owned by the controller. Main thread.
#include <QVariant>

namespace qv::updater {

class QvLoginNavigationDelegate
{
public:
    virtual ~QvLoginNavigationDelegate() = default;
    virtual void actionFromUI(int action, const QVariant &data) = 0;
    virtual void showHideCloseButton(bool hidden) = 0;
    virtual void showLoginUI() = 0;
};

} // namespace qv::updater

#pragma once
// The sign-in view's delegate: the account views' one, plus the login window
// (for the shake) and bringing that window forward. Main thread.
#include "apps/updater/LoginResources/QvAccountViewDelegate.h"

class QWidget;

namespace qv::updater {

class QvLoginViewDelegate : public QvAccountViewDelegate
{
public:
    [[nodiscard]] virtual QWidget *getMainWindow() = 0;
    virtual void showLoginWindow() = 0;
};

} // namespace qv::updater

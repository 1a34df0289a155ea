#pragma once
// The delegate of the account views (sign-up, progress, account locked): it
// switches views by number and takes the views' numbered UI actions. The
// login window controller implements it. Not owned by the views. Main
// thread.
#include <QVariantMap>

namespace qv::updater {

class QvAccountViewDelegate
{
public:
    virtual ~QvAccountViewDelegate() = default;
    virtual void switchView(int view) = 0;
    virtual void actionFromController(int action, const QVariantMap &data) = 0;
};

// The sign-up, progress and account-locked views ask nothing more of it.
using QvRegisterViewDelegate = QvAccountViewDelegate;
using QvProgressViewDelegate = QvAccountViewDelegate;
using QvAccountLockedViewDelegate = QvAccountViewDelegate;

} // namespace qv::updater

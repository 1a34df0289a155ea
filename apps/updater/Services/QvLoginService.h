#pragma once
// The login request and its reply for the main controller (its delegate, not
// owned). Main thread.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvUpdaterMainController;

class QvLoginService
{
public:
    explicit QvLoginService(QvUpdaterMainController *delegate) : _delegate(delegate) {}
    // Sends only with both "ID" and "Password".
    void loginUser(const QVariantMap &request);
    void loginUserReply(const QVariantMap &reply);

private:
    QvUpdaterMainController *_delegate;
    QString _loginUser;
};

} // namespace qv::updater

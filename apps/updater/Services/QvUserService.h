#pragma once
// Account creation and update for the main controller (its delegate, not
// owned). The offline account's credentials that fill a creation request's
// missing fields are settings of the updater's domain, empty unless set.
// Main thread.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvUpdaterMainController;

class QvUserService
{
public:
    explicit QvUserService(QvUpdaterMainController *delegate) : _delegate(delegate) {}
    // Sends nothing while the request lacks a field that no setting fills;
    // the login window then hears the sign-up failure.
    void createNewUser(const QVariantMap &input);
    void updateUserInfo(const QVariantMap &input);
    void createNewUserReply(const QVariantMap &reply);
    [[nodiscard]] QVariantMap createDictionaryForSDK(const QVariantMap &input) const;

private:
    QvUpdaterMainController *_delegate;
    QString _currentUser;
    QString _currentPass;
};

} // namespace qv::updater

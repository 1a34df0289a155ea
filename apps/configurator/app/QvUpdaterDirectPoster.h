#pragma once
// Posts the configurator's messages to the updater's bus connection alone
// (a signal with a destination), so that no other process of any login
// reads them; while nobody holds the updater's name nothing is sent. Main
// thread (the identity follows the name there); post() from any thread.

#include "apps/configurator/QvUpdaterChannelPoster.h"

#include <QPointer>

class QvUpdaterIdentity;

class QvUpdaterDirectPoster : public QvUpdaterChannelPoster
{
public:
    explicit QvUpdaterDirectPoster(std::shared_ptr<QvUpdaterIdentity> updater);

    bool post(const QVariantMap &userInfo) override;

private:
    std::shared_ptr<QvUpdaterIdentity> mUpdater;
};

#pragma once
// Posts the configurator's messages to the updater: the distributed
// notification "PELLUX_LISTEN_MESSAGES_FROMUI" without an object, whose user
// info holds the operation number under "PELLUX_UI_OPERATION" and the
// operation's keys. Any thread. Tests put a recording subclass in its place.

#include <QVariantMap>

class QvUpdaterChannelPoster
{
public:
    virtual ~QvUpdaterChannelPoster() = default;

    // The user info with the operation number added.
    [[nodiscard]] static QVariantMap withOperation(const QVariantMap &keys, int operation);

    // Posts one message; false when it could not be sent.
    virtual bool post(const QVariantMap &userInfo);
};

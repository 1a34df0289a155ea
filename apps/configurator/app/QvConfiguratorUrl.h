#pragma once
// The configurator's URL scheme "QuorvikVelmora://": the rest after the
// scheme (removed whatever its letter case) is "SendFeedback", which posts
// "SendFeedbackNotification", or text with "=", whose part after the first
// "=" is a product id posted as "PELLUX_UI_OPEN_SPECIFIC_PLUGIN"
// {"Product id": text}. Anything else is ignored. Main thread.

#include <QString>

namespace qv {
class NotificationCenter;
}

class QvConfiguratorUrl
{
public:
    // Posts the URL's notification on the centre; false when it was ignored.
    static bool handle(const QString &url, qv::NotificationCenter &center);
};

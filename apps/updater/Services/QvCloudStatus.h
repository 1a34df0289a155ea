#pragma once
// The cloud's status rule as the updater reads replies: "0" and "1" are
// success, like the cloud client counts them.
#include <QVariant>

namespace qv::updater {

class QvCloudStatus
{
public:
    [[nodiscard]] static bool isSuccess(const QVariant &status)
    {
        const QString text = status.toString().trimmed();
        return text == QLatin1String("0") || text == QLatin1String("1");
    }
};

} // namespace qv::updater

#include "testing/configurator-fakes/QvRecordingUpdaterPoster.h"

bool QvRecordingUpdaterPoster::post(const QVariantMap &userInfo)
{
    const std::lock_guard guard(m_lock);
    m_posted.append(userInfo);
    return true;
}

QList<QVariantMap> QvRecordingUpdaterPoster::posted() const
{
    const std::lock_guard guard(m_lock);
    return m_posted;
}

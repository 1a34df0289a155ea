#pragma once
// An updater channel poster that keeps what it is given instead of posting
// it. Thread-safe.

#include "apps/configurator/QvUpdaterChannelPoster.h"

#include <QList>

#include <mutex>

class QvRecordingUpdaterPoster final : public QvUpdaterChannelPoster
{
public:
    bool post(const QVariantMap &userInfo) override;
    QList<QVariantMap> posted() const;

private:
    mutable std::mutex m_lock;
    QList<QVariantMap> m_posted;
};

#pragma once
// A desktop launcher for tests: keeps what it was asked to open; the
// applications it knows by desktop id start, others do not. Any thread.

#include "platform/input/DesktopLauncher.h"

#include <QStringList>

#include <mutex>

namespace qv::input {

class RecordingDesktopLauncher final : public DesktopLauncher
{
public:
    explicit RecordingDesktopLauncher(QStringList installed = {}) : _installed(std::move(installed)) {}

    [[nodiscard]] bool openUrl(const QUrl &url) override
    {
        std::lock_guard guard(_lock);
        _urls.append(url.toString(QUrl::FullyEncoded));
        return true;
    }
    [[nodiscard]] bool launchApplication(const QString &desktopId) override
    {
        std::lock_guard guard(_lock);
        if (!_installed.contains(desktopId))
            return false;
        _applications.append(desktopId);
        return true;
    }
    [[nodiscard]] bool suspendSystem() override
    {
        std::lock_guard guard(_lock);
        ++_suspends;
        return true;
    }

    [[nodiscard]] QStringList urls() const
    {
        std::lock_guard guard(_lock);
        return _urls;
    }
    [[nodiscard]] QStringList applications() const
    {
        std::lock_guard guard(_lock);
        return _applications;
    }
    [[nodiscard]] int suspends() const
    {
        std::lock_guard guard(_lock);
        return _suspends;
    }

private:
    mutable std::mutex _lock;
    QStringList _installed;
    QStringList _urls;
    QStringList _applications;
    int _suspends = 0;
};

} // namespace qv::input

#pragma once
// Fetches whole resources synchronously on the thread that owns it (the
// client's parse queue): one QNetworkAccessManager of that thread, a local
// event loop a fetch, the cloud's certificate rules and CA setting, and a
// time-out. Only https addresses are fetched. Created, used and destroyed
// on one thread.

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace qv::sdk {

class QvResourceFetch
{
public:
    static constexpr std::chrono::milliseconds kFetchTimeout {30000};
    // How often a running fetch asks whether it should stop.
    static constexpr std::chrono::milliseconds kCancelPoll {50};

    // cancelled, when given, ends a running fetch (without a result) once it
    // answers true; a fetch may take the time-out.
    explicit QvResourceFetch(std::function<bool()> cancelled = {},
                             std::chrono::milliseconds timeout = kFetchTimeout);
    ~QvResourceFetch();
    QvResourceFetch(const QvResourceFetch &) = delete;
    QvResourceFetch &operator=(const QvResourceFetch &) = delete;

    // The body of a 2xx answer; nothing for an address that is not https,
    // a failed or refused transfer, another status, or a cancelled fetch.
    [[nodiscard]] std::optional<QByteArray> fetch(const QUrl &url);

private:
    std::function<bool()> mCancelled;
    std::chrono::milliseconds mTimeout;
    std::unique_ptr<QNetworkAccessManager> mManager;
};

} // namespace qv::sdk

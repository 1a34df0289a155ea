#pragma once
// The one place that knows how the remembered account is kept: generic
// password items of the service "QUORVIK_KEYCHAIN_SERVICE" in the user's
// Secret Service, laid out as qtkeychain writes them. Main thread; calls
// block until the Secret Service answers (a prompt included).

#include <QString>

#include <chrono>

namespace qv {

enum class KeychainResult {
    Deleted,   // every item of the service is gone
    NotFound,  // there was none
    Refused,   // the keyring stayed locked or the user refused
    Failed,    // no Secret Service, or it failed
};

class QvKeychainServices
{
public:
    static QString serviceName(); // "QUORVIK_KEYCHAIN_SERVICE"

    explicit QvKeychainServices(QString service = serviceName(),
                                std::chrono::milliseconds promptLimit = std::chrono::minutes(2));

    // Deletes every item of the service, whatever its account, without
    // reading any secret.
    [[nodiscard]] KeychainResult deleteAllItems() const;

private:
    QString _service;
    std::chrono::milliseconds _promptLimit;
};

} // namespace qv

#pragma once
// The one place that knows how the remembered account is kept: generic
// password items of the service "QUORVIK_KEYCHAIN_SERVICE" in the user's
// Secret Service, written and read with qtkeychain (key: the account name,
// secret: the password as UTF-8, never a file). Main thread; calls block in
// a local event loop, bounded by the prompt limit, until the Secret Service
// answers (a prompt included).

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

    // Result codes of the remembered-account calls.
    static constexpr int kSuccess = 0;
    static constexpr int kNotFound = 1;
    static constexpr int kFound = 2;
    static constexpr int kFailure = 99;

    // Deletes every item of the service, whatever its account, without
    // reading any secret.
    [[nodiscard]] KeychainResult deleteAllItems() const;

    // The account's password; status kFound, or kNotFound (empty result)
    // when there is no item, or kFailure. A found item becomes the item of
    // this object.
    [[nodiscard]] QString GetCurrentCredentials(const QString &account, int &status);
    // Writes the account's item, replacing an earlier one of the account,
    // and makes it the item of this object; kFailure when the object
    // already holds an item or the write failed, else kSuccess.
    [[nodiscard]] int AddCredentials(const QString &account, const QString &password);
    // Deletes the item of this object; kFailure without one or when the
    // deletion failed (the item is forgotten either way), else kSuccess.
    int DeleteCurrentCredentials();
    // The account whose item was found or written by this object.
    [[nodiscard]] const QString &_keychainItemRef() const { return _itemAccount; }

private:
    QString _service;
    std::chrono::milliseconds _promptLimit;
    QString _itemAccount;
};

} // namespace qv

#pragma once
// The test service's checks of the component files it offers: the SHA-256
// digest in hex and a detached Ed25519 signature in Base64, made with the
// key pair of the test run (make-test-ca's signing.key). Owned by the
// server's thread.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace qv::cloudserver {

class ComponentSigner
{
public:
    ComponentSigner();
    ~ComponentSigner();
    ComponentSigner(const ComponentSigner &) = delete;
    ComponentSigner &operator=(const ComponentSigner &) = delete;

    // Reads the Ed25519 private key (PEM); the error text, or nothing.
    [[nodiscard]] std::optional<QString> open(const QString &keyPath);
    [[nodiscard]] bool isOpen() const { return bool(_key); }

    [[nodiscard]] static QString sha256(const QByteArray &file);
    // The Base64 signature of the file; empty without a key.
    [[nodiscard]] QString signature(const QByteArray &file) const;

private:
    struct Key;
    std::unique_ptr<Key> _key;
};

} // namespace qv::cloudserver

#pragma once
// The check of a downloaded package before anything of it is used: its size
// and SHA-256 against the component record's "FileSize" and "SHA256", and its
// detached Ed25519 "Signature" (Base64) against the maker's public key, the
// setting "PackageSigningKey" of the updater's domain. An empty key, or a
// record without both "SHA256" and "Signature", refuses the package. Any
// thread; blocks its caller.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvPackageCheck
{
public:
    static constexpr const char *kSigningKeySetting = "PackageSigningKey";

    struct Result
    {
        bool ok = false;
        QString message; // names the package when refused
    };

    // publicKey: PEM text of the Ed25519 public key, or Base64 of its 32 raw
    // bytes. Checks the bytes given, so the caller unpacks exactly these.
    [[nodiscard]] static Result check(const QString &packageName, const QByteArray &bytes,
                                      const QVariantMap &record, const QString &publicKey);
    // The file's bytes as check() takes them; refused when it cannot be read.
    [[nodiscard]] static Result checkFile(const QString &path, const QVariantMap &record, const QString &publicKey);
    // The key of the updater's settings domain.
    [[nodiscard]] static QString configuredKey();
};

} // namespace qv::updater

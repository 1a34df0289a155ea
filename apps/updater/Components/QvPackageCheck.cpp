#include "apps/updater/Components/QvPackageCheck.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/UserDefaults.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace qv::updater {

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdFree
{
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};

std::unique_ptr<EVP_PKEY, PkeyFree> readKey(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toUtf8();
    if (trimmed.startsWith("-----BEGIN")) {
        std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(trimmed.constData(), int(trimmed.size())));
        if (!bio)
            return {};
        std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
        if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
            return {};
        return key;
    }
    const QByteArray raw = QByteArray::fromBase64(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() != 32)
        return {};
    return std::unique_ptr<EVP_PKEY, PkeyFree>(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(raw.constData()), size_t(raw.size())));
}

QvPackageCheck::Result refuse(const QString &name, const QString &why)
{
    return {false, QStringLiteral("The package \"%1\" was not installed: %2.").arg(name, why)};
}

} // namespace

QvPackageCheck::Result QvPackageCheck::checkFile(const QString &path, const QVariantMap &record,
                                                 const QString &publicKey)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        return refuse(name, QStringLiteral("it cannot be read"));
    return check(name, file.readAll(), record, publicKey);
}

QString QvPackageCheck::configuredKey()
{
    return UserDefaults(QLatin1String(constants::kDefaultsDomain)).value(QLatin1String(kSigningKeySetting)).toString();
}

QvPackageCheck::Result QvPackageCheck::check(const QString &packageName, const QByteArray &bytes,
                                             const QVariantMap &record, const QString &publicKey)
{
    const QString digest = record.value(QStringLiteral("SHA256")).toString().trimmed();
    const QString signature = record.value(QStringLiteral("Signature")).toString().trimmed();
    if (digest.isEmpty() || signature.isEmpty())
        return refuse(packageName, QStringLiteral("its record carries no SHA-256 digest and signature"));
    if (publicKey.trimmed().isEmpty())
        return refuse(packageName, QStringLiteral("no package signing key is set"));
    const auto key = readKey(publicKey);
    if (!key)
        return refuse(packageName, QStringLiteral("the package signing key cannot be read"));
    if (record.contains(QStringLiteral("FileSize"))) {
        bool numeric = false;
        const qint64 size = record.value(QStringLiteral("FileSize")).toString().toLongLong(&numeric);
        if (!numeric || size != bytes.size())
            return refuse(packageName, QStringLiteral("its size does not match"));
    }
    const QByteArray actual = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    if (actual != digest.toLatin1().toLower())
        return refuse(packageName, QStringLiteral("its SHA-256 digest does not match"));
    const QByteArray sig = QByteArray::fromBase64(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (sig.isEmpty() || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()), size_t(sig.size()),
                            reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()))
               != 1)
        return refuse(packageName, QStringLiteral("its signature is not the maker's"));
    return {true, {}};
}

} // namespace qv::updater

#include "testing/cloud-server/ComponentSigner.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace qv::cloudserver {

struct ComponentSigner::Key
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key {nullptr, &EVP_PKEY_free};
};

ComponentSigner::ComponentSigner() = default;
ComponentSigner::~ComponentSigner() = default;

std::optional<QString> ComponentSigner::open(const QString &keyPath)
{
    QFile file(keyPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the signing key %1").arg(keyPath);
    const QByteArray pem = file.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    auto key = std::make_unique<Key>();
    key->key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key->key || EVP_PKEY_id(key->key.get()) != EVP_PKEY_ED25519)
        return QStringLiteral("no Ed25519 private key in %1").arg(keyPath);
    _key = std::move(key);
    return std::nullopt;
}

QString ComponentSigner::sha256(const QByteArray &file)
{
    return QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex());
}

QString ComponentSigner::signature(const QByteArray &file) const
{
    if (!_key)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key->key.get()) != 1
        || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                          reinterpret_cast<const unsigned char *>(file.constData()), size_t(file.size()))
            != 1)
        return {};
    signature.resize(qsizetype(length));
    return QString::fromLatin1(signature.toBase64());
}

} // namespace qv::cloudserver

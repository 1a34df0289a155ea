#include "apps/updater/Components/QvInstallSWUpdateService.h"
#include "apps/updater/Components/QvInstallerService.h"
#include "apps/updater/Components/QvPackageCheck.h"
#include "apps/updater/Components/QvPackageInstaller.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <zip.h>

#include <vector>

namespace QvPackageInstallerTests {
namespace {

using namespace qv::updater;

// An Ed25519 key pair made for the test run.
class SigningKey
{
public:
    SigningKey()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~SigningKey() { EVP_PKEY_free(_key); }

    QString publicPem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, _key);
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        const QString pem = QString::fromLatin1(data, size);
        BIO_free(bio);
        return pem;
    }

    QString sign(const QByteArray &bytes) const
    {
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, _key);
        size_t size = 64;
        QByteArray sig(64, '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &size,
                       reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
        EVP_MD_CTX_free(ctx);
        return QString::fromLatin1(sig.left(qsizetype(size)).toBase64());
    }

private:
    EVP_PKEY *_key = nullptr;
};

// A zip archive with exactly these entries, names unchecked.
QByteArray makeArchive(const QString &path, const std::vector<std::pair<const char *, QByteArray>> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    for (const auto &[name, data] : entries) {
        void *copy = ::malloc(size_t(std::max<qsizetype>(data.size(), 1)));
        ::memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_RAW);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0100644u) << 16);
    }
    zip_close(archive);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

QByteArray packageInfo(const char *domain)
{
    return qv::PropertyList::toXml(QVariantMap{{QStringLiteral("Domain"), QString::fromLatin1(domain)},
                                               {QStringLiteral("Identifier"), QStringLiteral("com.quorvik.skarn")},
                                               {QStringLiteral("Version"), QStringLiteral("2.4.1")}});
}

QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

class UpdaterPackageInstall : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        roots = {dir.filePath(QStringLiteral("user")), dir.filePath(QStringLiteral("prefix"))};
    }

    QVariantMap recordFor(const QByteArray &bytes, const SigningKey &signer) const
    {
        return {{QStringLiteral("FileSize"), QString::number(bytes.size())},
                {QStringLiteral("SHA256"),
                 QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
                {QStringLiteral("Signature"), signer.sign(bytes)}};
    }

    QByteArray pluginPackage(const QString &path, const char *domain = "CurrentUserHomeDirectory")
    {
        return makeArchive(path, {{"PackageInfo.plist", packageInfo(domain)},
                                  {"Quorvik/PlugIns/Skarn/SkarnConfigurator.bundle/Contents/Info.plist",
                                   QByteArray("<plist/>")}});
    }

    QTemporaryDir dir;
    SigningKey maker;
    QvPackageInstaller::Roots roots;
};

TEST_F(UpdaterPackageInstall, ASignedPackageInstallsUnderItsDomain)
{
    const QString path = dir.filePath(QStringLiteral("Skarn.pkg"));
    const QByteArray bytes = pluginPackage(path);
    QVariantMap info;
    const auto result = QvPackageInstaller::install(path, recordFor(bytes, maker), maker.publicPem(), roots, &info);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(filesBelow(roots.currentUser),
              QStringList{QStringLiteral("Quorvik/PlugIns/Skarn/SkarnConfigurator.bundle/Contents/Info.plist")});
    EXPECT_EQ(info.value(QStringLiteral("Version")).toString(), QStringLiteral("2.4.1"));
    EXPECT_FALSE(QDir(roots.localSystem).exists());

    const QString system = dir.filePath(QStringLiteral("Driver.pkg"));
    const QByteArray driver = pluginPackage(system, "LocalSystem");
    ASSERT_TRUE(QvPackageInstaller::install(system, recordFor(driver, maker), maker.publicPem(), roots).ok);
    EXPECT_EQ(filesBelow(roots.localSystem).size(), 1);
}

TEST_F(UpdaterPackageInstall, RefusedPackagesWriteNothingAndSaySo)
{
    const QString path = dir.filePath(QStringLiteral("Skarn.pkg"));
    const QByteArray bytes = pluginPackage(path);
    const QVariantMap good = recordFor(bytes, maker);
    SigningKey other;

    struct Case
    {
        const char *what;
        QByteArray file;
        QVariantMap record;
        QString key;
        const char *reason;
    };
    QByteArray changed = bytes;
    changed[changed.size() / 2] = char(changed.at(changed.size() / 2) ^ 1);
    QVariantMap unsignedRecord = good;
    unsignedRecord.remove(QStringLiteral("Signature"));
    QVariantMap noDigest = good;
    noDigest.remove(QStringLiteral("SHA256"));
    QVariantMap changedButSized = good; // the digest catches what the size cannot
    const QByteArray escaping = makeArchive(dir.filePath(QStringLiteral("escape.zip")),
                                            {{"PackageInfo.plist", packageInfo("CurrentUserHomeDirectory")},
                                             {"../x", QByteArray("escaped")}});
    QByteArray unknownDomain = makeArchive(dir.filePath(QStringLiteral("domain.zip")),
                                           {{"PackageInfo.plist", packageInfo("/etc")}, {"a", QByteArray("a")}});
    const std::vector<Case> cases{
        {"one byte changed", changed, changedButSized, maker.publicPem(), "SHA-256"},
        {"signed with another key", bytes, recordFor(bytes, other), maker.publicPem(), "signature"},
        {"no signature in the record", bytes, unsignedRecord, maker.publicPem(), "signature"},
        {"no digest in the record", bytes, noDigest, maker.publicPem(), "SHA-256"},
        {"no signing key set", bytes, good, QString(), "key"},
        {"an entry leaving the folder", escaping, recordFor(escaping, maker), maker.publicPem(), "../x"},
        {"an unknown domain", unknownDomain, recordFor(unknownDomain, maker), maker.publicPem(), "domain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString staged = dir.filePath(QStringLiteral("staged/Skarn.pkg"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("staged"))));
        QFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        const auto result = QvPackageInstaller::install(staged, c.record, c.key, roots);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QStringLiteral("\"Skarn.pkg\""))) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromLatin1(c.reason))) << result.message.toStdString();
        EXPECT_TRUE(filesBelow(roots.currentUser).isEmpty());
        EXPECT_TRUE(filesBelow(roots.localSystem).isEmpty());
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("staged/../x"))));
    }
}

TEST_F(UpdaterPackageInstall, AKeyGivenAsRawBase64ChecksToo)
{
    const QString path = dir.filePath(QStringLiteral("Skarn.pkg"));
    const QByteArray bytes = pluginPackage(path);
    // The raw form: the last 32 bytes of the DER public key.
    QString pem = maker.publicPem();
    pem.remove(QStringLiteral("-----BEGIN PUBLIC KEY-----")).remove(QStringLiteral("-----END PUBLIC KEY-----"));
    const QByteArray raw = QByteArray::fromBase64(pem.trimmed().toLatin1()).right(32);
    EXPECT_TRUE(QvPackageCheck::check(QStringLiteral("Skarn.pkg"), bytes, recordFor(bytes, maker),
                                      QString::fromLatin1(raw.toBase64()))
                    .ok);
}

// Records what the installers report, in order.
class InstallRecorder : public QvInstallerServiceProtocol, public QvInstallSWUpdateServiceProtocol
{
public:
    QStringList events;

    void postInstallUpdate(int total, int done, quint16 productId, const QString &, bool isFinish) override
    {
        events.append(QStringLiteral("%1/%2%3 pid %4")
                          .arg(done)
                          .arg(total)
                          .arg(isFinish ? " finished" : "")
                          .arg(productId));
    }
    void informSuccessInstallationForPID(quint16 productId, quint8 index) override
    {
        events.append(QStringLiteral("installed pid %1 at %2").arg(productId).arg(index));
    }
    void informFailedInstallationForPID(quint16 productId, quint8 index, const QStringList &messages) override
    {
        events.append(QStringLiteral("failed pid %1 at %2: %3").arg(productId).arg(index).arg(messages.size()));
    }
    void postSWUpdateInstallStatus(unsigned done, unsigned expected, bool) override
    {
        events.append(QStringLiteral("%1/%2").arg(done).arg(expected));
    }
    void informSuccessDLandInstallSWUpdate() override { events.append(QStringLiteral("suite installed")); }
    void informFailedSWUpdate(const QStringList &messages) override
    {
        events.append(QStringLiteral("suite failed: %1").arg(messages.size()));
    }
};

class UpdaterPackageInstallers : public UpdaterPackageInstall
{
protected:
    QMap<QString, QVariantMap> records;

    QString package(const char *name, const char *domain = "CurrentUserHomeDirectory")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const QByteArray bytes = makeArchive(
            path, {{"PackageInfo.plist", packageInfo(domain)},
                   {(QByteArray("Quorvik/PlugIns/") + name + "/Contents/Info.plist").constData(),
                    QByteArray("<plist/>")}});
        records.insert(QString::fromLatin1(name), recordFor(bytes, maker));
        return path;
    }
};

TEST_F(UpdaterPackageInstallers, DeviceInstallReportsEachPackageAndTheFailureOfOne)
{
    InstallRecorder recorder;
    QvInstallerService installer(&recorder);
    installer.set_currentPID(0x1234);
    installer.set_ptrIdx(2);
    installer.setRoots(roots);
    installer.setSigningKey(maker.publicPem());
    installer.setCompletionPause(0);
    const QStringList paths{package("Skarn.pkg"), package("Hid.pkg", "LocalSystem"), package("Bad.pkg")};
    records[QStringLiteral("Bad.pkg")].insert(QStringLiteral("SHA256"), QString(64, u'0'));
    installer.setPackageRecords(records);
    installer.beginSilentInstallUsingCredential({}, paths);
    QElapsedTimer timer;
    timer.start();
    while (recorder.events.size() < 5 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(recorder.events, (QStringList{"1/3 pid 4660", "2/3 pid 4660", "3/3 pid 4660", "3/3 finished pid 4660",
                                            "failed pid 4660 at 2: 1"}));
    EXPECT_TRUE(QFile::exists(roots.currentUser + "/Quorvik/PlugIns/Skarn.pkg/Contents/Info.plist"));
    EXPECT_TRUE(QFile::exists(roots.localSystem + "/Quorvik/PlugIns/Hid.pkg/Contents/Info.plist"));
    EXPECT_FALSE(QFile::exists(roots.currentUser + "/Quorvik/PlugIns/Bad.pkg"));

    recorder.events.clear();
    installer.setPackageRecords(records);
    installer.beginSilentInstallUsingCredential({}, {});
    while (recorder.events.size() < 2 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(recorder.events, (QStringList{"0/0 finished pid 4660", "installed pid 4660 at 2"}));
}

TEST_F(UpdaterPackageInstallers, SuiteInstallWithTheOldDriverRemoval)
{
    const QString unit = dir.filePath(QStringLiteral("units/quorvikhid.service"));
    QDir().mkpath(QFileInfo(unit).path());
    QFile(unit).open(QIODevice::WriteOnly);
    InstallRecorder recorder;
    QvInstallSWUpdateService suite(&recorder);
    suite.setRoots(roots);
    suite.setSigningKey(maker.publicPem());
    suite.setOldDriverFiles({unit, dir.filePath(QStringLiteral("rules/absent.rules"))});
    suite.set_deleteKext(true);
    const QStringList paths{package("Velmora.pkg", "LocalSystem"), package("SkarnConfigurator.pkg")};
    suite.setPackageRecords(records);
    suite.installComponents(paths);
    EXPECT_EQ(recorder.events, (QStringList{"1/4", "2/4", "3/4", "suite installed"}));
    EXPECT_FALSE(QFile::exists(unit));

    recorder.events.clear();
    suite.set_deleteKext(false);
    suite.installComponents({paths.first(), dir.filePath(QStringLiteral("Missing.pkg"))});
    EXPECT_EQ(recorder.events, (QStringList{"1/3", "suite failed: 1"}));
}

} // namespace
} // namespace QvPackageInstallerTests

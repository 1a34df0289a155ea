// The device downloads against the test cloud service, and the checked
// installation of what they bring.
#include "apps/updater/Components/QvComponentGroups.h"
#include "apps/updater/Components/QvInstallerService.h"
#include "apps/updater/Components/QvPackageCheck.h"
#include "apps/updater/Components/QvPackageDownload.h"
#include "apps/updater/Components/QvPackageSyncService.h"
#include "apps/updater/Components/QvSWUpdateService.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <zip.h>

namespace QvPackageDownloadCloudTests {
namespace {

using namespace qv::updater;

bool waitFor(const std::function<bool()> &condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QByteArray archive(const QString &path, const std::vector<std::pair<QByteArray, QByteArray>> &entries)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto &[name, data] : entries) {
        void *copy = ::malloc(size_t(std::max<qsizetype>(data.size(), 1)));
        ::memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1);
        const zip_int64_t index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_RAW);
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    zip_close(zip);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

QByteArray info(const char *domain)
{
    return qv::PropertyList::toXml(QVariantMap{{QStringLiteral("Domain"), QString::fromLatin1(domain)},
                                               {QStringLiteral("Identifier"), QStringLiteral("com.quorvik.test")},
                                               {QStringLiteral("Version"), QStringLiteral("2.4.1")}});
}

// Records the downloader's reports.
class DownloadRecorder : public QvSyncServiceProtocol
{
public:
    QStringList installList;
    bool installAsked = false;
    QList<bool> finishFlags;
    qint64 lastDownloaded = 0;
    int errors = 0;
    QList<QPair<int, int>> cancelled;

    void performInstallUpdates(const QStringList &packages, quint16, const QString &, quint8) override
    {
        installList = packages;
        installAsked = true;
    }
    void postDownloadUpdate(qint64, qint64 downloaded, quint16, const QString &, bool isFinish) override
    {
        finishFlags.append(isFinish);
        lastDownloaded = downloaded;
    }
    void postDownloadCancelled(quint8 index, quint16 pid) override { cancelled.append({index, pid}); }
    void informAboutWOWzipPath(const QString &path) override { addOnArchives.append(path); }
    QStringList addOnArchives;
    void detectedFWFilePath(const QString &, quint16, const QString &, const QString &) override {}
    void informDownloadError() override { ++errors; }
    void informFinishDLFWOnly() override {}
};

class InstallRecorder : public QvInstallerServiceProtocol
{
public:
    QList<bool> finished;
    bool succeeded = false;
    QStringList messages;
    bool done = false;

    void postInstallUpdate(int, int, quint16, const QString &, bool isFinish) override { finished.append(isFinish); }
    void informSuccessInstallationForPID(quint16, quint8) override { succeeded = done = true; }
    void informFailedInstallationForPID(quint16, quint8, const QStringList &list) override
    {
        messages = list;
        done = true;
    }
};

class UpdaterPackageCloud : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        qputenv("QV_PREFERENCES_DIR", work.filePath(QStringLiteral("prefs")).toLocal8Bit());
        qputenv("QV_TMP_DIR", work.filePath(QStringLiteral("tmp")).toLocal8Bit());
        const QString bundle = QStringLiteral("Quorvik/PlugIns/Skarn/SkarnConfigurator.bundle/Contents/Info.plist");
        const QByteArray plist = qv::PropertyList::toXml(
            QVariantMap{{QStringLiteral("CFBundleVersion"), QStringLiteral("2.4.1")},
                        {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.quorvik.skarn")}});
        packages = {
            {"SkarnPlugIn.pkg", archive(work.filePath("a.zip"),
                                        {{"PackageInfo.plist", info("CurrentUserHomeDirectory")},
                                                                 {bundle.toUtf8(), plist}})},
            {"QuorvikHid.pkg", archive(work.filePath("b.zip"), {{"PackageInfo.plist", info("LocalSystem")},
                                                                {"lib/udev/rules.d/70-quorvikhid.rules", "# rule"}})},
            {"QuorvikVelmora.pkg", archive(work.filePath("c.zip"), {{"PackageInfo.plist", info("LocalSystem")},
                                                                    {"bin/QuorvikVelmora", "program"}})},
            {"Escaping.pkg", archive(work.filePath("d.zip"), {{"PackageInfo.plist", info("CurrentUserHomeDirectory")},
                                                              {"../x", "escaped"}})},
        };
        QByteArray changed = packages.value("SkarnPlugIn.pkg");
        changed[100] = char(changed.at(100) ^ 1);
        packages.insert("Changed.pkg", changed);
        packages.insert("FelgrimGuideWOWAddOn.zip",
                        archive(work.filePath("e.zip"), {{"FelgrimGuide/FelgrimGuide.toc", "## Version: 1.0.0\n"}}));
        QByteArray tamperedAddOn = packages.value("FelgrimGuideWOWAddOn.zip");
        tamperedAddOn[40] = char(tamperedAddOn.at(40) ^ 1);
        packages.insert("TamperedWOWAddOn.zip", tamperedAddOn);
        QJsonArray components;
        QJsonArray names;
        for (auto it = packages.cbegin(); it != packages.cend(); ++it) {
            components.append(QJsonObject{{"Name", QString::fromLatin1(it.key())}, {"PackageVersion", "2.4.1"},
                                          {"fileBase64", QString::fromLatin1(it.value().toBase64())}});
            names.append(QString::fromLatin1(it.key()));
        }
        const QJsonObject seed{{"components", components},
                               {"products", QJsonArray{QJsonObject{{"PID", "5"}, {"VID", "1"},
                                                                   {"Name", "Quorvik Skarn"},
                                                                   {"components", names}}}}};
        ASSERT_EQ(server.start(QJsonDocument(seed).toJson()), std::nullopt);
        qv::UserDefaults settings{QString::fromLatin1(qv::sdk::QvCloudSettings::kDomain)};
        ASSERT_TRUE(settings.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudTrustedCAFile), server.caPath()));
        QFile pub(server.signingPublicKeyPath());
        ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
        key = QString::fromLatin1(pub.readAll());
        records = componentList();
        ASSERT_EQ(records.size(), packages.size());
        roots = {work.filePath(QStringLiteral("user")), work.filePath(QStringLiteral("prefix"))};
    }
    void TearDown() override
    {
        qunsetenv("QV_PREFERENCES_DIR");
        qunsetenv("QV_TMP_DIR");
    }

    // The service's component list of the product: name to module record.
    QVariantMap componentList() { return server.componentList(5); }

    // Downloads the named components with one device service; true when
    // the batch completed.
    bool download(QvPackageSyncService &service, DownloadRecorder &recorder, const QStringList &names)
    {
        QVariantMap urls;
        for (const QString &name : names)
            urls.insert(name, records.value(name).toMap().value(QStringLiteral("DownloadURL")));
        service.set_pid(5);
        service.downloadDeviceComponents({{QStringLiteral("Total Bytes to Download"), 1000},
                                          {QStringLiteral("URLs to Download"), urls},
                                          {QStringLiteral("Component Records"), records}});
        return waitFor([&] { return recorder.installAsked || !recorder.cancelled.isEmpty(); }) && recorder.installAsked;
    }

    QStringList filesBelow(const QString &root) const
    {
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(root).relativeFilePath(it.next()));
        return files;
    }

    QTemporaryDir work;
    qv::cloudserver::CloudServerProcess server;
    QMap<QByteArray, QByteArray> packages;
    QVariantMap records;
    QString key;
    QvPackageInstaller::Roots roots;
};

TEST_F(UpdaterPackageCloud, ADeviceBatchDownloadsIntoThePrivateFolderAndInstalls)
{
    DownloadRecorder recorder;
    QvPackageSyncService service(&recorder, 0);
    service.prepareController();
    ASSERT_TRUE(download(service, recorder,
                         {QStringLiteral("SkarnPlugIn.pkg"), QStringLiteral("QuorvikHid.pkg"),
                          QStringLiteral("QuorvikVelmora.pkg")}));
    EXPECT_EQ(recorder.installList.size(), 3);
    for (const QString &path : recorder.installList)
        EXPECT_TRUE(path.startsWith(work.filePath(QStringLiteral("tmp/Quorvik/Pellux/")))) << path.toStdString();
    ASSERT_FALSE(recorder.finishFlags.isEmpty());
    EXPECT_TRUE(recorder.finishFlags.last());
    EXPECT_EQ(recorder.finishFlags.count(true), 1);
    qint64 total = 0;
    for (const char *name : {"SkarnPlugIn.pkg", "QuorvikHid.pkg", "QuorvikVelmora.pkg"})
        total += packages.value(name).size();
    EXPECT_EQ(recorder.lastDownloaded, total);
    EXPECT_FALSE(service.getDownloadStatus());

    InstallRecorder installs;
    QvInstallerService installer(&installs);
    installer.setRoots(roots);
    installer.setSigningKey(key);
    installer.setCompletionPause(0);
    installer.setPackageRecords(service.packageRecords());
    installer.beginSilentInstallUsingCredential({}, recorder.installList);
    ASSERT_TRUE(waitFor([&] { return installs.done; }));
    EXPECT_TRUE(installs.succeeded) << installs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(roots.localSystem + QStringLiteral("/lib/udev/rules.d/70-quorvikhid.rules")));

    // The installed view registers the plug-in's version.
    QvComponentGroups groups(nullptr, {QString(), roots.currentUser});
    const QVariantList installed = groups.registerProductPluginGroups();
    ASSERT_EQ(installed.size(), 1);
    EXPECT_EQ(installed.first().toMap().value(QStringLiteral("Name")).toString(), QStringLiteral("Quorvik Skarn"));
    EXPECT_EQ(installed.first().toMap().value(QStringLiteral("Version")).toString(), QStringLiteral("2.4"));
}

TEST_F(UpdaterPackageCloud, TamperedForeignAndEscapingPackagesAreRefusedAndWriteNothing)
{
    // "Changed.pkg" is the plug-in with one byte changed in transit: its record
    // is the plug-in's. "Foreign.pkg" is signed by another key.
    QVariantMap changedRecord = records.value(QStringLiteral("SkarnPlugIn.pkg")).toMap();
    changedRecord.insert(QStringLiteral("Name"), QStringLiteral("Changed.pkg"));
    changedRecord.insert(QStringLiteral("DownloadURL"),
                         records.value(QStringLiteral("Changed.pkg")).toMap().value(QStringLiteral("DownloadURL")));
    records.insert(QStringLiteral("Changed.pkg"), changedRecord);
    EVP_PKEY *other = nullptr;
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(ctx);
    EVP_PKEY_keygen(ctx, &other);
    EVP_PKEY_CTX_free(ctx);
    const QByteArray hid = packages.value("QuorvikHid.pkg");
    QByteArray sig(64, '\0');
    size_t size = 64;
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    EVP_DigestSignInit(md, nullptr, nullptr, nullptr, other);
    EVP_DigestSign(md, reinterpret_cast<unsigned char *>(sig.data()), &size,
                   reinterpret_cast<const unsigned char *>(hid.constData()), size_t(hid.size()));
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(other);
    QVariantMap foreign = records.value(QStringLiteral("QuorvikHid.pkg")).toMap();
    foreign.insert(QStringLiteral("Signature"), QString::fromLatin1(sig.toBase64()));
    records.insert(QStringLiteral("QuorvikHid.pkg"), foreign);

    DownloadRecorder recorder;
    QvPackageSyncService service(&recorder, 1);
    service.prepareController();
    ASSERT_TRUE(download(service, recorder,
                         {QStringLiteral("Changed.pkg"), QStringLiteral("QuorvikHid.pkg"),
                          QStringLiteral("Escaping.pkg")}));
    InstallRecorder installs;
    QvInstallerService installer(&installs);
    installer.setRoots(roots);
    installer.setSigningKey(key);
    installer.setCompletionPause(0);
    installer.setPackageRecords(service.packageRecords());
    installer.beginSilentInstallUsingCredential({}, recorder.installList);
    ASSERT_TRUE(waitFor([&] { return installs.done; }));
    EXPECT_FALSE(installs.succeeded);
    const QString all = installs.messages.join(u'\n');
    EXPECT_EQ(installs.messages.size(), 3) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("\"Changed.pkg\""))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("\"QuorvikHid.pkg\" was not installed: its signature")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("\"../x\""))) << all.toStdString();
    EXPECT_TRUE(filesBelow(roots.currentUser).isEmpty());
    EXPECT_TRUE(filesBelow(roots.localSystem).isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("tmp/Quorvik/x"))));
}

TEST_F(UpdaterPackageCloud, OnlyCheckedAddOnArchivesReachTheAddOnSyncer)
{
    // "TamperedWOWAddOn.zip" is the add-on archive changed in transit.
    ASSERT_TRUE(qv::UserDefaults(QStringLiteral("com.quorvikhub.QvUpdater"))
                    .setValue(QLatin1String(QvPackageCheck::kSigningKeySetting), key));
    QVariantMap tampered = records.value(QStringLiteral("FelgrimGuideWOWAddOn.zip")).toMap();
    tampered.insert(QStringLiteral("Name"), QStringLiteral("TamperedWOWAddOn.zip"));
    tampered.insert(QStringLiteral("DownloadURL"),
                    records.value(QStringLiteral("TamperedWOWAddOn.zip")).toMap().value(QStringLiteral("DownloadURL")));
    records.insert(QStringLiteral("TamperedWOWAddOn.zip"), tampered);
    DownloadRecorder recorder;
    QvPackageSyncService service(&recorder, 2);
    service.prepareController();
    ASSERT_TRUE(download(service, recorder,
                         {QStringLiteral("FelgrimGuideWOWAddOn.zip"), QStringLiteral("TamperedWOWAddOn.zip")}));
    ASSERT_EQ(recorder.addOnArchives.size(), 1);
    EXPECT_EQ(QFileInfo(recorder.addOnArchives.first()).fileName(), QStringLiteral("FelgrimGuideWOWAddOn.zip"));
    EXPECT_TRUE(QFile::exists(recorder.addOnArchives.first()));
    EXPECT_EQ(filesBelow(work.filePath(QStringLiteral("tmp/Quorvik/Pellux"))), QStringList {"FelgrimGuideWOWAddOn.zip"});
}

TEST_F(UpdaterPackageCloud, AFailedOrUnusableDownloadEndsTheBatchAsCancelled)
{
    DownloadRecorder recorder;
    QvPackageSyncService service(&recorder, 3);
    service.prepareController();
    service.set_pid(5);
    service.downloadDeviceComponents(
        {{QStringLiteral("URLs to Download"),
          QVariantMap{{QStringLiteral("Missing"), server.url(QStringLiteral("/file/Missing.pkg")).toString()}}}});
    ASSERT_TRUE(waitFor([&] { return !recorder.cancelled.isEmpty(); }));
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_EQ(recorder.cancelled, (QList<QPair<int, int>>{{3, 5}}));
    EXPECT_FALSE(recorder.installAsked);
    EXPECT_FALSE(service.getDownloadStatus());

    // Only URLs that cannot be used (plain http, blank, no scheme): it ends at once.
    recorder.cancelled.clear();
    QUrl plain = server.url(QStringLiteral("/file/SkarnPlugIn.pkg"));
    plain.setScheme(QStringLiteral("http"));
    service.downloadDeviceComponents({{QStringLiteral("URLs to Download"),
                                       QVariantMap{{QStringLiteral("a"), plain.toString()},
                                                   {QStringLiteral("b"), QStringLiteral("  ")},
                                                   {QStringLiteral("c"), QStringLiteral("file:///etc/passwd")}}}});
    EXPECT_EQ(recorder.errors, 2);
    EXPECT_EQ(recorder.cancelled, (QList<QPair<int, int>>{{3, 5}}));
}

class SuiteRecorder : public QvSWUpdateServiceProtocol
{
public:
    QStringList installList;
    bool installAsked = false;
    QList<bool> finishFlags;
    int errors = 0;

    void performInstallationForSWUpdates(const QStringList &packages, int) override
    {
        installList = packages;
        installAsked = true;
    }
    void postSWUpdateDLStatus(qint64, qint64, bool isFinish) override { finishFlags.append(isFinish); }
    void informAboutWOWzipPath(const QString &) override {}
    void informSWUpdateDownloadError() override { ++errors; }
};

TEST_F(UpdaterPackageCloud, SuiteDownloadsCompleteOrReportTheirFailure)
{
    SuiteRecorder recorder;
    {
        QvSWUpdateService suite(&recorder);
        suite.setComponentRecords(records);
        const auto urlOf = [this](const QString &name) {
            return records.value(name).toMap().value(QStringLiteral("DownloadURL"));
        };
        suite.startDownloads({{QStringLiteral("QuorvikVelmora.pkg"), urlOf(QStringLiteral("QuorvikVelmora.pkg"))},
                              {QStringLiteral("QuorvikHid.pkg"), urlOf(QStringLiteral("QuorvikHid.pkg"))}});
        ASSERT_TRUE(waitFor([&] { return recorder.installAsked || recorder.errors > 0; }));
        EXPECT_EQ(recorder.installList.size(), 2);
        EXPECT_EQ(recorder.finishFlags.count(true), 1);
        EXPECT_EQ(suite.packageRecords().value(QStringLiteral("QuorvikHid.pkg")).value(QStringLiteral("SHA256")),
                  records.value(QStringLiteral("QuorvikHid.pkg")).toMap().value(QStringLiteral("SHA256")));
    }
    {
        // A new run empties the download folder; a failed download ends it.
        QvSWUpdateService suite(&recorder);
        EXPECT_FALSE(QFile::exists(recorder.installList.first()));
        suite.startDownloads({{QStringLiteral("Missing"), server.url(QStringLiteral("/file/Missing.pkg")).toString()}});
        ASSERT_TRUE(waitFor([&] { return recorder.errors > 0; }));
        EXPECT_EQ(recorder.errors, 1);
        EXPECT_FALSE(suite.downloading());
        suite.startDownloads({{QStringLiteral("Plain"), QStringLiteral("http://127.0.0.1/file/a.pkg")}});
        EXPECT_EQ(recorder.errors, 2);
    }
}

TEST(UpdaterPackageDownloadNames, ServerNamesGiveBaseNamesOnly)
{
    const QUrl url(QStringLiteral("https://example.invalid/file/Skarn.pkg"));
    EXPECT_EQ(QvPackageDownload::baseName({}, url), QStringLiteral("Skarn.pkg"));
    EXPECT_EQ(QvPackageDownload::baseName("attachment; filename=\"Hid.pkg\"", url), QStringLiteral("Hid.pkg"));
    EXPECT_EQ(QvPackageDownload::baseName("attachment; filename=\"../../etc/x.pkg\"", url), QStringLiteral("x.pkg"));
    EXPECT_EQ(QvPackageDownload::baseName("attachment; filename=\"..\\\\evil.pkg\"", url), QStringLiteral("evil.pkg"));
    EXPECT_EQ(QvPackageDownload::baseName("attachment; filename=\"..\"", QUrl(QStringLiteral("https://e.invalid/"))),
              QString());
    EXPECT_TRUE(QvPackageDownload::acceptable(url));
    EXPECT_FALSE(QvPackageDownload::acceptable(QUrl(QStringLiteral("http://example.invalid/a.pkg"))));
    EXPECT_FALSE(QvPackageDownload::acceptable(QUrl(QStringLiteral("file:///etc/passwd"))));
}

} // namespace
} // namespace QvPackageDownloadCloudTests

// A firmware package downloaded from the test cloud service through the main
// controller: checked, copied, unpacked into the code folder and recorded in
// the firmware list; a changed archive or one signed with another key is not
// unpacked.
#include "apps/updater/Components/QvPackageCheck.h"
#include "apps/updater/Firmware/QvFWFileManager.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/tests/FirmwareFixtures.h"
#include "apps/updater/tests/UpdaterControllerRig.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>

#include <zip.h>

namespace QvFirmwareCloudTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

constexpr quint16 kProduct = 33;

bool waitFor(const std::function<bool()> &condition, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QByteArray zipOf(const QString &path, const QByteArray &name, const QByteArray &data)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    void *copy = ::malloc(size_t(data.size()));
    ::memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(data.size()), 1);
    const zip_int64_t index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_RAW);
    zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    zip_close(zip);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray {};
}

// The Base64 of the raw public key of a fresh Ed25519 pair.
QString otherKey()
{
    EVP_PKEY *key = nullptr;
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key);
    unsigned char raw[32];
    size_t length = sizeof raw;
    EVP_PKEY_get_raw_public_key(key, raw, &length);
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(context);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), int(length)).toBase64());
}

class FirmwareCloud : public ::testing::Test
{
protected:
    FirmwareCloud()
        : rig(options())
    {
        rig.delegate->applicationDidFinishLaunching();
    }
    ~FirmwareCloud() override
    {
        if (QvFWFileManager *manager = rig.core ? rig.core->fwFileManager() : nullptr)
            manager->waitForWorker();
        UpdaterControllerRig::drainMainQueue();
        qunsetenv("QV_APP_SUPPORT_DIR");
        qunsetenv("QV_TMP_DIR");
    }

    UpdaterControllerRig::Options options()
    {
        qputenv("QV_APP_SUPPORT_DIR", QFile::encodeName(work.filePath(QStringLiteral("appsupport"))));
        qputenv("QV_TMP_DIR", QFile::encodeName(work.filePath(QStringLiteral("tmp"))));
        UpdaterControllerRig::Options made = UpdaterControllerRig::plain();
        made.adjust = [](QvUpdaterMainController::Services &parts) {
            parts.makeFWFileManager = [](QvUpdaterMainController &controller) {
                return std::make_unique<QvFWFileManager>(&controller);
            };
            parts.makeSyncService = &QvUpdaterMainController::Services::packageSyncService;
        };
        return made;
    }

    void SetUp() override
    {
        image = s1Line(0x0100, pattern(16)) + "S9030000FC\n";
        const QByteArray archive = zipOf(work.filePath(QStringLiteral("a.zip")), "33.s19", image);
        QByteArray changed = archive;
        changed[40] = char(changed.at(40) ^ 1);
        QJsonArray components;
        for (const auto &[name, bytes] : {std::pair {"SkarnFirmware.zip", archive},
                                          std::pair {"ChangedFirmware.zip", changed}})
            components.append(QJsonObject {{"Name", name},
                                           {"PackageVersion", "1.2.0"},
                                           {"fileBase64", QString::fromLatin1(bytes.toBase64())}});
        const QJsonObject seed {
            {"components", components},
            {"products", QJsonArray {QJsonObject {{"PID", "33"}, {"VID", "1"}, {"Name", "Quorvik Skarn"},
                                                  {"components", QJsonArray {"SkarnFirmware.zip",
                                                                             "ChangedFirmware.zip"}}}}}};
        ASSERT_EQ(server.start(QJsonDocument(seed).toJson()), std::nullopt);
        qv::UserDefaults cloud {QString::fromLatin1(qv::sdk::QvCloudSettings::kDomain)};
        ASSERT_TRUE(cloud.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudTrustedCAFile), server.caPath()));
        QFile pub(server.signingPublicKeyPath());
        ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
        serverKey = QString::fromLatin1(pub.readAll());
        setKey(serverKey);
        records = componentList();
        ASSERT_EQ(records.size(), 2);
    }

    void setKey(const QString &key)
    {
        qv::UserDefaults settings {QLatin1String(constants::kDefaultsDomain)};
        ASSERT_TRUE(settings.setValue(QLatin1String(QvPackageCheck::kSigningKeySetting), key));
    }

    QVariantMap componentList() { return server.componentList(33); }

    // The product reply's firmware component, downloaded and worked through.
    void download(const QVariantMap &record)
    {
        QvUpdaterMainController &controller = *rig.core;
        const qsizetype refusedBefore = controller.fwFileManager()->refusals().size();
        controller.getFWFileForDevice({{QStringLiteral("Skarn Firmware"), record},
                                       {QStringLiteral("Skarn Firmware Tools"), record}},
                                      QStringLiteral("Quorvik Skarn"), kProduct);
        ASSERT_TRUE(waitFor([&] {
            controller.fwFileManager()->waitForWorker();
            return QFileInfo(QvFWFileManager::listPath()).isFile()
                || controller.fwFileManager()->refusals().size() > refusedBefore;
        }));
        UpdaterControllerRig::drainMainQueue();
    }

    QTemporaryDir work;
    UpdaterControllerRig rig;
    qv::cloudserver::CloudServerProcess server;
    QByteArray image;
    QVariantMap records;
    QString serverKey;
};

TEST_F(FirmwareCloud, ADownloadedArchiveIsCheckedUnpackedAndRecordedWithoutADeviceVersion)
{
    download(records.value(QStringLiteral("SkarnFirmware.zip")).toMap());
    QFile unpacked(QvFWFileManager::codeFolder() + QStringLiteral("33.s19"));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), image);
    EXPECT_TRUE(QFileInfo(QvFWFileManager::firmwareFolder() + QStringLiteral("33.zip")).isFile());
    const QVariantMap list = QvFWFileManager::readList();
    EXPECT_EQ(list.keys(), QStringList {QStringLiteral("33")});
    EXPECT_EQ(list.value(QStringLiteral("33")).toMap(),
              (QVariantMap {{QStringLiteral("ProductName"), QStringLiteral("Skarn")},
                            {QStringLiteral("Server version"), QStringLiteral("1.2.0")}}));
    EXPECT_EQ(rig.core->syncServices().size(), 1u) << "one download for the first firmware component";
}

TEST_F(FirmwareCloud, AChangedArchiveOrAnotherKeyIsNotUnpacked)
{
    // The bytes served are one byte off the ones the record was made for.
    QVariantMap changed = records.value(QStringLiteral("SkarnFirmware.zip")).toMap();
    changed.insert(QStringLiteral("DownloadURL"),
                   records.value(QStringLiteral("ChangedFirmware.zip")).toMap().value(QStringLiteral("DownloadURL")));
    download(changed);
    EXPECT_FALSE(QFileInfo::exists(QvFWFileManager::codeFolder() + QStringLiteral("33.s19")));
    EXPECT_FALSE(QFileInfo::exists(QvFWFileManager::listPath()));
    ASSERT_EQ(rig.core->fwFileManager()->refusals().size(), 1);

    setKey(otherKey());
    download(records.value(QStringLiteral("SkarnFirmware.zip")).toMap());
    EXPECT_FALSE(QFileInfo::exists(QvFWFileManager::codeFolder() + QStringLiteral("33.s19")));
    EXPECT_FALSE(QFileInfo::exists(QvFWFileManager::listPath()));
    EXPECT_EQ(rig.core->fwFileManager()->refusals().size(), 2);

    // Without both check elements the archive is refused too.
    setKey(serverKey);
    QVariantMap bare = records.value(QStringLiteral("SkarnFirmware.zip")).toMap();
    bare.remove(QStringLiteral("Signature"));
    download(bare);
    EXPECT_FALSE(QFileInfo::exists(QvFWFileManager::listPath()));
    EXPECT_EQ(rig.core->fwFileManager()->refusals().size(), 3);
}

} // namespace
} // namespace QvFirmwareCloudTests

// The software update end to end: the main controller with the real
// component groups, cloud client and configurator channel; the test cloud
// service offering signed packages of the suite, a device plug-in and,
// in one case, the configuration store; QvConfiguratorChannel playing the
// configurator (asking for the update list, then installing it) and
// listening to the installation records; the product window's end state.
#include "AddOnFixture.h"
#include "apps/updater/tests/ConfiguratorChannelProcess.h"
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "Common/tests/QvKeychainTestSupport.h"
#include "apps/updater/Components/QvPackageCheck.h"
#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace QvSoftwareUpdateCloudTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("cal@example.com");
const QString kPassword = QStringLiteral("update 7");
const QString kInstallRecords = QStringLiteral("PELLUX_LISTEN_INSTALL_UPDATE");
const QString kVelmoraBundle = QStringLiteral("share/quorvik/QuorvikVelmora.bundle");
const QString kStorageBundle = QStringLiteral("lib/quorvik/QvCoreStorage.bundle");
const QString kSkarnBundle = QStringLiteral("Quorvik/PlugIns/Skarn/SkarnConfigurator.bundle");

QString configuratorName()
{
    return QStringLiteral("com.quorvikhub.QuorvikVelmora.update%1").arg(QCoreApplication::applicationPid());
}

QByteArray infoPlist(const QString &identifier, const QString &version)
{
    return qv::PropertyList::toXml(QVariantMap {{QStringLiteral("CFBundleIdentifier"), identifier},
                                                {QStringLiteral("CFBundleVersion"), version}});
}

const auto writeFile = addon_fixture::AddOnFixture::writeFile;
const auto readFile = addon_fixture::AddOnFixture::readFile;

// A package: a zip archive with its PackageInfo.plist and one bundle's
// Info.plist below its domain's root.
QByteArray package(const QString &scratch, const char *domain, const QString &bundle, const QString &identifier,
                   const QString &version)
{
    const QByteArray info = qv::PropertyList::toXml(QVariantMap {{QStringLiteral("Domain"), QString::fromLatin1(domain)},
                                                                 {QStringLiteral("Identifier"), identifier},
                                                                 {QStringLiteral("Version"), version}});
    const QByteArray plist = (bundle + QStringLiteral("/Contents/Info.plist")).toUtf8();
    if (!addon_fixture::AddOnFixture::writeZip(
            scratch, {{"PackageInfo.plist", info}, {plist.constData(), infoPlist(identifier, version)}}))
        return {};
    return readFile(scratch);
}

class SoftwareUpdateCloud : public ::testing::TestWithParam<bool>
{
protected:
    // The parameter: the cloud also offers the configuration store.
    [[nodiscard]] static bool offersStore() { return GetParam(); }

    void SetUp() override
    {
        if (!qv::testing::secretServiceRuns())
            GTEST_SKIP() << "no Secret Service on the session bus";
        ASSERT_TRUE(qv::DistributedNotificationCenter::defaultCenter().isConnected()) << "needs a session bus";
        ASSERT_TRUE(work.isValid());
        for (const auto &[name, folder] : kRoots) {
            saved.append(qgetenv(name));
            qputenv(name, QFile::encodeName(work.filePath(QLatin1String(folder))));
        }

        // Installed: the suite 2.0.0, the store 1.0.0, the Skarn plug-in 2.4.0.
        const QString prefix = work.filePath(QStringLiteral("prefix/"));
        const QString support = work.filePath(QStringLiteral("support/"));
        ASSERT_TRUE(writeFile(prefix + kVelmoraBundle + QStringLiteral("/Contents/Info.plist"),
                              infoPlist(QStringLiteral("com.quorvikhub.QuorvikVelmora"), QStringLiteral("2.0.0"))));
        ASSERT_TRUE(writeFile(prefix + kStorageBundle + QStringLiteral("/Contents/Info.plist"),
                              infoPlist(QStringLiteral("com.quorvikhub.QvCoreStorage"), QStringLiteral("1.0.0"))));
        ASSERT_TRUE(writeFile(support + kSkarnBundle + QStringLiteral("/Contents/Info.plist"),
                              infoPlist(QStringLiteral("com.quorvikhub.skarn"), QStringLiteral("2.4.0"))));
        const QVariantMap list {
            {QStringLiteral("Core Components"),
             QVariantMap {{QStringLiteral("QuorvikVelmora"), QVariantList {prefix + kVelmoraBundle}},
                          {QStringLiteral("QvCoreStorage"), QVariantList {prefix + kStorageBundle}}}},
            {QStringLiteral("Core Components Bundle Identifier"),
             QVariantMap {{QStringLiteral("QuorvikVelmora"), QStringLiteral("com.quorvikhub.QuorvikVelmora")},
                          {QStringLiteral("QvCoreStorage"), QStringLiteral("com.quorvikhub.QvCoreStorage")}}}};
        ASSERT_TRUE(qv::PropertyList::writeFile(work.filePath(QStringLiteral("QvComponentList")), list,
                                                qv::PlistFormat::Xml));

        // Offered: the suite 2.1.0, the plug-in 2.5.0 and, in one case, the
        // store 1.1.0, each served under its package's file name.
        const QString scratch = work.filePath(QStringLiteral("scratch.zip"));
        struct Offer
        {
            const char *name, *domain;
            QString bundle, identifier, version;
        };
        std::vector<Offer> offers {
            {"QuorvikVelmora", "LocalSystem", kVelmoraBundle, QStringLiteral("com.quorvikhub.QuorvikVelmora"),
             QStringLiteral("2.1.0")},
            {"SkarnConfigurator", "CurrentUserHomeDirectory", kSkarnBundle, QStringLiteral("com.quorvikhub.skarn"),
             QStringLiteral("2.5.0")}};
        if (offersStore())
            offers.push_back({"QvCoreStorage", "LocalSystem", kStorageBundle, QStringLiteral("com.quorvikhub.QvCoreStorage"),
                              QStringLiteral("1.1.0")});
        QJsonArray components;
        QJsonArray names;
        for (const Offer &offer : offers) {
            const QByteArray bytes = package(scratch, offer.domain, offer.bundle, offer.identifier, offer.version);
            ASSERT_FALSE(bytes.isEmpty());
            components.append(QJsonObject {{"Name", offer.name},
                                           {"PackageVersion", offer.version},
                                           {"fileName", QString::fromLatin1(offer.name) + QStringLiteral(".pkg")},
                                           {"fileBase64", QString::fromLatin1(bytes.toBase64())}});
            names.append(QString::fromLatin1(offer.name));
        }
        const QJsonObject seed {
            {"accounts", QJsonArray {QJsonObject {{"ID", kUser}, {"Password", kPassword}}}},
            {"products", QJsonArray {QJsonObject {{"PID", "9001"},
                                                  {"VID", QString::number(QvVendorID::value())},
                                                  {"Name", "Pellux"},
                                                  {"components", names}}}},
            {"components", components}};
        ASSERT_EQ(server.start(QJsonDocument(seed).toJson()), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));
        ASSERT_TRUE(qv::UserDefaults(QLatin1String(constants::kDefaultsDomain))
                        .setValue(QLatin1String(QvPackageCheck::kSigningKeySetting),
                                  QString::fromLatin1(readFile(server.signingPublicKeyPath()))));

        UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
        options.storageClient = true;
        options.channelBusName = configuratorName();
        options.componentList = work.filePath(QStringLiteral("QvComponentList"));
        rig = std::make_unique<UpdaterControllerRig>(options);
        configurator = std::make_unique<ConfiguratorChannelProcess>(configuratorName(), QStringList {kInstallRecords});
        ASSERT_TRUE(configurator->ready());
        rig->delegate->applicationDidFinishLaunching();
        rig->core->managePelluxServices(
            {QVariantMap {{QStringLiteral("ID"), kUser}, {QStringLiteral("Password"), kPassword}}, 1});
        ASSERT_TRUE(configurator->waitFor([this] { return rig->core->_isLogin && !rig->core->_loginToken.isEmpty(); },
                                          20000));
        // What the sign-in started (its own update check among it) settles.
        configurator->waitFor([this] { return !configurator->answersOf(3).isEmpty(); }, 5000);
        configurator->settle();
        configurator->answers.clear();
        configurator->heard.clear();
    }
    void TearDown() override
    {
        configurator.reset();
        rig.reset();
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (saved.at(i).isNull())
                qunsetenv(kRoots[i].first);
            else
                qputenv(kRoots[i].first, saved.at(i));
        }
    }

    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const QJsonObject &entry : server.logEntries())
            count += entry.value(QStringLiteral("path")).toString() == path ? 1 : 0;
        return count;
    }
    [[nodiscard]] QString installedVersion(const QString &file) const
    {
        return qv::PropertyList::readFile(work.filePath(file)).toMap().value(QStringLiteral("CFBundleVersion")).toString();
    }
    [[nodiscard]] QvProductUpdaterController &productWindow() const
    {
        return *rig->delegate->navigationController()->productUpdaterController();
    }

    // The roots this test moves into its own folder, and their values before.
    static constexpr std::pair<const char *, const char *> kRoots[] = {
        {"QV_PREFERENCES_DIR", "prefs"}, {"QV_APP_SUPPORT_DIR", "support"}, {"QV_TMP_DIR", "tmp"}, {"QV_PREFIX", "prefix"}};
    QList<QByteArray> saved;
    QTemporaryDir work;
    qv::cloudserver::CloudServerProcess server;
    std::unique_ptr<UpdaterControllerRig> rig;
    std::unique_ptr<ConfiguratorChannelProcess> configurator;
};

TEST_P(SoftwareUpdateCloud, TheConfiguratorsUpdateListIsDownloadedCheckedAndInstalled)
{
    // Operation 6: the product query, and the update list after its reply.
    const int queries = requestsTo(QStringLiteral("/1/product/get"));
    configurator->post({{QStringLiteral("PELLUX_UI_OPERATION"), 6}});
    ASSERT_TRUE(configurator->waitFor([this] { return !configurator->answersOf(3).isEmpty(); }, 15000));
    EXPECT_EQ(requestsTo(QStringLiteral("/1/product/get")), queries + 1);
    EXPECT_GE(requestsTo(QStringLiteral("/componentlist/9001.xml")), 1);
    const QVariantMap notice = configurator->answersOf(3).last();
    EXPECT_TRUE(notice.value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    QStringList offered;
    for (const QVariant &entry : notice.value(QStringLiteral("PELLUX_NEW_UPDATE_ARRAY")).toList())
        offered.append(entry.toMap().value(QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_NAME")).toString());
    EXPECT_TRUE(offered.contains(QStringLiteral("Quorvik Velmora"))) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Quorvik Skarn"))) << offered.join(u',').toStdString();
    ASSERT_FALSE(configurator->answersOf(10).isEmpty());
    EXPECT_TRUE(configurator->answersOf(10).last().value(QStringLiteral("PELLUX_NEEDS_FULL_UPDATE_FLAG")).toBool());

    // The user's store, which an update of the store component keeps.
    const QString store = QvUpdaterMainController::dataStorePath();
    ASSERT_TRUE(writeFile(store, "the user's settings"));

    // Operation 7: downloads, checks and installs the offered packages.
    configurator->post({{QStringLiteral("PELLUX_UI_OPERATION"), 7}});
    const QString ended = offersStore() ? QLatin1String(QvProductUpdaterController::kRestartTitle)
                                        : QLatin1String(QvProductUpdaterController::kCompletedTitle);
    ASSERT_TRUE(configurator->waitFor([&] { return productWindow().mUpdatingTitle->text() == ended; }, 20000))
        << productWindow().mUpdatingTitle->text().toStdString();
    for (const char *file : {"/file/QuorvikVelmora.pkg", "/file/SkarnConfigurator.pkg"})
        EXPECT_EQ(requestsTo(QLatin1String(file)), 1) << file;
    EXPECT_EQ(installedVersion(QStringLiteral("prefix/") + kVelmoraBundle + QStringLiteral("/Contents/Info.plist")),
              QStringLiteral("2.1.0"));
    EXPECT_EQ(installedVersion(QStringLiteral("support/") + kSkarnBundle + QStringLiteral("/Contents/Info.plist")),
              QStringLiteral("2.5.0"));
    EXPECT_EQ(installedVersion(QStringLiteral("prefix/") + kStorageBundle + QStringLiteral("/Contents/Info.plist")),
              offersStore() ? QStringLiteral("1.1.0") : QStringLiteral("1.0.0"));

    // The installation records, ending with the finished one.
    ASSERT_TRUE(configurator->waitFor([this] {
        return !configurator->heard.isEmpty()
            && configurator->heard.last()
                   .second.value(QStringLiteral("PELLUX_INSTALL_UPDATE_ARRAY")).toList().value(0).toMap()
                   .value(QStringLiteral("PELLUX_IS_FINISH_INSTALLING")).toBool();
    }));
    // Each installation ends with a finished record of its own: the suite's
    // and the plug-in batch's (no device is connected, so both report under
    // product id 0, and they may interleave).
    QList<bool> finished;
    for (const auto &[name, info] : std::as_const(configurator->heard)) {
        EXPECT_EQ(name, kInstallRecords);
        finished.append(info.value(QStringLiteral("PELLUX_INSTALL_UPDATE_ARRAY")).toList().value(0).toMap()
                            .value(QStringLiteral("PELLUX_IS_FINISH_INSTALLING")).toBool());
    }
    EXPECT_GE(finished.size(), 3);
    EXPECT_GE(finished.count(true), 1);
    EXPECT_LE(finished.count(true), 2);
    EXPECT_TRUE(finished.last());

    // The store file stays where it is; with the store component, its copy
    // was made beside it before the installation, and a restart is asked for.
    EXPECT_EQ(readFile(store), QByteArray("the user's settings"));
    EXPECT_EQ(QFileInfo::exists(QvUpdaterMainController::dataStoreBackupPath()), offersStore());
    if (offersStore()) {
        EXPECT_EQ(readFile(QvUpdaterMainController::dataStoreBackupPath()), QByteArray("the user's settings"));
    }
    EXPECT_FALSE(productWindow().mRestartNow->isHidden());
    // For a look by eye, the end state as the user sees it.
    if (const QString folder = qEnvironmentVariable("QV_GRAB_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(productWindow().window()->grab().save(
            QDir(folder).filePath(QStringLiteral("product-update-end-to-end-%1.png").arg(offersStore() ? 1 : 0))));
    }
    EXPECT_EQ(productWindow().mRestartNow->title(),
              offersStore() ? QLatin1String(QvProductUpdaterController::kRestartTitle)
                            : QLatin1String(QvProductUpdaterController::kOK));
}

INSTANTIATE_TEST_SUITE_P(, SoftwareUpdateCloud, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("WithTheStoreComponent") : std::string("SuiteAndPlugIn");
                         });

} // namespace
} // namespace QvSoftwareUpdateCloudTests

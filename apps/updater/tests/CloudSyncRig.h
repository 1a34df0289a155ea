#pragma once
// The fixture of the cloud sync's tests against the test cloud service: the
// updater's main controller with the real cloud client, the store bridge
// over the store plug-in of CloudSyncBusAndStore, the sync queue and offline
// data, the updater's defaults under a temporary preferences root, the test
// cloud server with one account, and the server log's settings requests.
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "apps/updater/tests/UpdaterFixtures.h"

#include "testing/cloud-server/CloudServerProcess.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv::updater {
class QvSettingsPullController;
}

namespace qv::updater::testing {

class CloudSyncRig : public ::testing::Test
{
public:
    static const QString kUser;
    static const QString kPassword;

    struct Request
    {
        QString path;
        QString body;
    };

protected:
    struct Options
    {
        // The pull side of the program (QvSettingsPullController) in place of the bare data-sync controller.
        bool pulls = false;
        // The migration rules file; no migration service when empty.
        QString migrationRules;
    };

    // The server with the account and the given "answers", and the controller.
    void startRig(const QByteArray &answers, const Options &options);
    void TearDown() override;

    // Signs the account in and waits until the session is online.
    void signInAccount();
    // Until the queue is worked off and every request has had its reply, and a little longer.
    void settle();

    // The device arrival's registrations of a connected product: the pull
    // side's connected products and the device manager's entry.
    void connectProduct(int productId, const QString &storeName);

    // A settings request of the signed-in account sent straight to the
    // cloud (by route: "/1/setting/put", "/1/setting/delete"); its Errno.
    QString sendSetting(const QString &route, const QString &name, const QString &path, const QString &data = {},
                        qint64 saved = 0);
    void putInCloud(const QString &name, const QString &path, const QString &data, qint64 saved);

    qsizetype logSize() const;
    // The settings puts and deletes from the log mark on (device-information uploads left out).
    QList<Request> settingRequests(qsizetype from = 0) const;
    static QStringList named(const QList<Request> &requests, const QString &path);
    QStringList uploadedNames(qsizetype from) const;
    // The text of an element of a request body ("" without one).
    static QString element(const QString &body, const QString &name);
    // The last uploaded document of the item since the mark, decoded.
    QString uploadedDocument(qsizetype from, const QString &name) const;

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    QvDeviceInfo tables {fixtureFolder()};
    QvDeviceManager devices {tables};
    std::unique_ptr<QvUpdaterMainController> controller;
    QvCoreDataController *bridge = nullptr;
    QvSettingsPullController *pull = nullptr;
    QvDataSyncQueue *queue = nullptr;
    QvOfflineDataService *offline = nullptr;
};

} // namespace qv::updater::testing

#pragma once
// The main controller with the methods that other updater code fills in
// recorded in the journal instead.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

class QvRecordingMainController final : public qv::updater::QvUpdaterMainController
{
public:
    QvRecordingMainController(qv::updater::QvUpdaterAppDelegate *delegate, Services services,
                              std::shared_ptr<QvUpdaterJournal> journal)
        : QvUpdaterMainController(delegate, std::move(services))
        , _journal(std::move(journal))
    {
    }

    void checkForNetworkReachability() override { note(QStringLiteral("checkForNetworkReachability")); }
    void startReachabilityNotifier() override { note(QStringLiteral("startReachabilityNotifier")); }
    void stopReachabilityNotifier() override { note(QStringLiteral("stopReachabilityNotifier")); }
    void handleServerReachabilityCaseWithStatus(bool reachable, const QVariantMap &) override
    {
        note(QStringLiteral("handleServerReachability %1").arg(reachable ? 1 : 0));
    }
    bool launchLoginScreens() override
    {
        note(QStringLiteral("launchLoginScreens"));
        return true;
    }
    void deleteUser() override { note(QStringLiteral("deleteUser")); }
    void logoutUser() override { note(QStringLiteral("logoutUser")); }
    void logoutUserFromServer() override { note(QStringLiteral("logoutUserFromServer")); }
    void loginUsingSDK(const QVariantMap &request) override
    {
        note(QStringLiteral("loginUsingSDK ") + request.value(QStringLiteral("ID")).toString());
    }
    void switchUserCoreData(const QString &user) override { note(QStringLiteral("switchUserCoreData ") + user); }
    void createUserCoreData(const QVariantMap &) override { note(QStringLiteral("createUserCoreData")); }
    void uploadSystemInfoToServerForUser(const QVariantMap &) override
    {
        note(QStringLiteral("uploadSystemInfoToServerForUser"));
    }
    void processLoginSucceed(const QVariantMap &) override { note(QStringLiteral("processLoginSucceed")); }
    void handleLoginTokenTimeout() override { note(QStringLiteral("handleLoginTokenTimeout")); }
    void notifyUIForRedemptionCode(const QVariantMap &) override { note(QStringLiteral("notifyUIForRedemptionCode")); }
    void fetchForSWUpdates() override { note(QStringLiteral("fetchForSWUpdates")); }
    void updateAddOnDeviceLoader() override { note(QStringLiteral("updateAddOnDeviceLoader")); }
    void createDevicePluginPost(const QVariantList &devices) override
    {
        note(QStringLiteral("createDevicePluginPost"));
        pluginPosts.append(QVariant(devices));
    }
    void checkProductIDPersonalities(const QString &name, const QVariantMap &, int worker) override
    {
        note(QStringLiteral("checkProductIDPersonalities %1 %2").arg(name).arg(worker));
    }
    void installNewDevicesUpdates(const QVariantList &downloads, qint32 totalBytes) override
    {
        note(QStringLiteral("installNewDevicesUpdates %1 %2").arg(downloads.size()).arg(totalBytes));
    }
    void getFWFileForDevice(const QVariantMap &, const QString &name, quint16) override
    {
        note(QStringLiteral("getFWFileForDevice ") + name);
    }

    QVariantList pluginPosts;

private:
    void note(const QString &line) { _journal->record(line); }
    std::shared_ptr<QvUpdaterJournal> _journal;
};

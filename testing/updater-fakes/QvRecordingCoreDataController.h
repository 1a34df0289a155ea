#pragma once
// A store bridge that keeps the added devices and records the user switches.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QVariantList>

class QvRecordingCoreDataController final : public qv::updater::QvCoreDataController
{
public:
    explicit QvRecordingCoreDataController(std::shared_ptr<QvUpdaterJournal> journal)
        : QvCoreDataController(nullptr, nullptr)
        , _journal(std::move(journal))
    {
    }

    int addDeviceWithDetails(const QVariantMap &details) override
    {
        devices.append(details);
        _journal->record(QStringLiteral("addDeviceWithDetails ") + details.value(QStringLiteral("DeviceName")).toString());
        return 0;
    }
    void cancelAllQueueOperations() override { _journal->record(QStringLiteral("cancelAllQueueOperations")); }
    int directSwitchToUser(const QString &user) override
    {
        _journal->record(QStringLiteral("directSwitchToUser ") + user);
        return 0;
    }

    int pushToCoreData(const QVariantMap &, int postType) override
    {
        _journal->record(QStringLiteral("pushToCoreData %1").arg(postType));
        return 0;
    }
    void callStartBatchUpdate(const QString &device) override
    {
        _journal->record(QStringLiteral("callStartBatchUpdate ") + device);
    }
    void callEndBatchUpdate(const QString &device) override
    {
        _journal->record(QStringLiteral("callEndBatchUpdate ") + device);
    }
    int switchToUser(const QString &user) override
    {
        _journal->record(QStringLiteral("switchToUser ") + user);
        return switchResult;
    }
    int createNewUser(const QString &user) override
    {
        _journal->record(QStringLiteral("createNewUser ") + user);
        return 0;
    }
    QString getLastUserInfo() override { return lastUser; }
    QVariantMap getDeviceDict(const QString &name) override
    {
        for (const QVariant &device : std::as_const(devices))
            if (device.toMap().value(QStringLiteral("DeviceName")).toString() == name)
                return device.toMap();
        return {};
    }
    void runOfflineDataConsumerThread(const QString &user) override
    {
        _journal->record(QStringLiteral("runOfflineDataConsumerThread ") + user);
    }
    void runSyncDataConsumerThread() override { _journal->record(QStringLiteral("runSyncDataConsumerThread")); }
    void set_isOnline(bool online) override { _journal->record(QStringLiteral("set_isOnline %1").arg(online ? 1 : 0)); }

    // The installed component groups, kept in memory as the store keeps
    // them: a second group of the same name is refused.
    int addComponentGroupForInstalled(const QVariantMap &group) override
    {
        const QString name = group.value(QStringLiteral("Name")).toString();
        if (name.isEmpty() || componentGroupIndex(name) >= 0)
            return 1;
        componentGroups.append(group);
        _journal->record(QStringLiteral("addComponentGroupForInstalled ") + name);
        return 0;
    }
    int updateComponentGroupForInstalled(const QVariantMap &group) override
    {
        const QString name = group.value(QStringLiteral("Name")).toString();
        const qsizetype index = componentGroupIndex(name);
        if (index < 0)
            return 1;
        componentGroups[index] = group;
        _journal->record(QStringLiteral("updateComponentGroupForInstalled ") + name);
        return 0;
    }
    std::optional<QVariantList> getComponentGroups() override
    {
        if (componentGroups.isEmpty())
            return std::nullopt;
        return componentGroups;
    }

    QVariantList devices;
    QVariantList componentGroups;
    QString lastUser = QStringLiteral("QV_DEFAULT_USER");
    int switchResult = 0;

private:
    [[nodiscard]] qsizetype componentGroupIndex(const QString &name) const
    {
        for (qsizetype i = 0; i < componentGroups.size(); ++i)
            if (componentGroups.at(i).toMap().value(QStringLiteral("Name")).toString() == name)
                return i;
        return -1;
    }

    std::shared_ptr<QvUpdaterJournal> _journal;
};

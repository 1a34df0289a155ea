#pragma once
// Component groups that record what they were handed; a new device's
// downloads are what the test set.
#include "apps/updater/QvComponentsUpdateMgr.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <memory>

class QvRecordingComponentsUpdateMgr final : public qv::updater::QvComponentsUpdateMgr
{
public:
    explicit QvRecordingComponentsUpdateMgr(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}

    void groupProductGetReply(const QVariantMap &contents) override
    {
        _journal->record(QStringLiteral("groupProductGetReply"));
        groups.append(contents);
    }
    bool _newDeviceUpdatePending() const override { return newDevicePending; }
    std::optional<QVariantList> getDownloadablesFromGetProduct(const QVariantMap &, quint16 productId,
                                                               qint32 &totalBytes) override
    {
        _journal->record(QStringLiteral("getDownloadablesFromGetProduct %1").arg(productId));
        totalBytes = downloadBytes;
        return downloads;
    }
    int getFWUpdates() override { return fwUpdates; }
    QVariantMap currentComponentGroups() const override { return offered; }
    void resetCurrentComponentGroup() override { _journal->record(QStringLiteral("resetCurrentComponentGroup")); }
    void addNewDeviceUpdate(const QVariantMap &newDevice, quint16 productId) override
    {
        _journal->record(QStringLiteral("addNewDeviceUpdate %1").arg(productId));
        newDevices.append(newDevice);
    }
    QList<QVariantMap> newDevices;
    void removeDeviceFWInList(const QString &name) override
    {
        _journal->record(QStringLiteral("removeDeviceFWInList ") + name);
    }

    void set_newDeviceUpdatePending(bool pending) override
    {
        _journal->record(QStringLiteral("set_newDeviceUpdatePending %1").arg(pending ? 1 : 0));
        newDevicePending = pending;
    }
    void registerComponents() override { _journal->record(QStringLiteral("registerComponents")); }

    QList<QVariantMap> groups;
    QVariantMap offered; // the offered groups by name
    bool newDevicePending = false;
    std::optional<QVariantList> downloads;
    qint32 downloadBytes = 0;
    int fwUpdates = 0;

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};

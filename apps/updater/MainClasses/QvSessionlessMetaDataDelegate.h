#pragma once
// The store bridge's delegate where nobody's session is behind it (tools,
// tests, benchmarks): not connected, no clock offset, nothing posted.
#include "apps/updater/MainClasses/QvCoreMetaDataDelegate.h"

namespace qv::updater {

class QvSessionlessMetaDataDelegate : public QvCoreMetaDataDelegate
{
public:
    qint32 dataChangesFromCoreData(const QVariantMap &, const QVariantMap &, const QVariantList &, int) override
    {
        return 0;
    }
    void menuItemChangesFromCoreData(const QVariantMap &, int) override {}
    bool isConnected() override { return false; }
    void doneOnProcessingOffline(bool) override {}
    void runQueryDevices() override {}
    void doneOnProcessingSyncData(bool) override {}
    double deltaTimestamp() override { return 0; }
};

} // namespace qv::updater
